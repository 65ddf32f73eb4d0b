#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/FiniteState.h"

using FiniteState::Machine;

namespace {

enum { kIdle = 1, kRun, kHurt, kDead };
enum { kGo = 10, kHit, kDie, kRest };

// A machine whose states log "+name" on activation and "-name" on deactivation.
struct FiniteStateTest : ::testing::Test {
    void SetUp() override {
        for (int e : {kGo, kHit, kDie, kRest}) m.add_event(e);
        for (auto [number, name] : {std::pair{kIdle, "idle"}, {kRun, "run"}, {kHurt, "hurt"}, {kDead, "dead"}}) {
            std::string n = name;
            auto& s = m.add_state(number, [this, n] { log.push_back("+" + n); });
            s.add_onDeactivateCallBack([this, n] { log.push_back("-" + n); });
            s.set_string_name(n);
        }
    }
    Machine m;
    std::vector<std::string> log;
};

TEST_F(FiniteStateTest, TransitionsRunDeactivationThenActivation) {
    m.state(kIdle).add_transition(kGo, kRun);
    m.state(kRun).add_transition(kRest, kIdle).add_transition(kGo, kRun);
    EXPECT_EQ(m.current_state(), nullptr);
    m.push_event(kGo);  // before start: dropped
    EXPECT_TRUE(log.empty());
    m.start(kIdle);
    m.push_event(kGo);
    EXPECT_EQ(m.current_state(), &m.state(kRun));
    m.push_event(kGo);  // to itself: leaves and re-enters
    m.push_event(kHit);  // not handled: nothing at all
    m.push_event(kRest);
    EXPECT_EQ(log, (std::vector<std::string>{"+idle", "-idle", "+run", "-run", "+run", "-run", "+idle"}));
    m.start(kDead);
    EXPECT_EQ(log.back(), "+dead");
    EXPECT_EQ(log[log.size() - 2], "-idle");
}

TEST_F(FiniteStateTest, FirstTransitionForAnEventWins) {
    m.state(kIdle).add_transition(kGo, kRun).add_transition(kGo, kDead);
    m.state(kIdle).add_transition(999, kDead);  // no such event: ignored
    m.start(kIdle);
    m.push_event(kGo);
    EXPECT_EQ(m.current_state()->get_name(), kRun);
    m.push_event(999);
    EXPECT_EQ(m.current_state()->get_name(), kRun);
}

TEST_F(FiniteStateTest, InheritedTransitionsInOrderAndWithoutLoops) {
    m.state(kRun).add_transition(kHit, kHurt);
    m.state(kDead).add_transition(kHit, kDead).add_transition(kDie, kDead);
    m.state(kHurt).add_transition(kRest, kIdle);
    // Idle has nothing of its own for kHit; the first inherited state that
    // answers decides, so kRun wins over kDead for kHit and kDead answers kDie.
    m.state(kIdle).inherit_transitions(kHurt).inherit_transitions(kRun).inherit_transitions(kDead);
    EXPECT_EQ(m.state(kIdle).process(&m.event(kHit)), kHurt);
    EXPECT_EQ(m.state(kIdle).process(&m.event(kDie)), kDead);
    EXPECT_EQ(m.state(kIdle).process(&m.event(kGo)), -1);
    // A ring of inheritance ends.
    m.state(kHurt).inherit_transitions(kIdle);
    EXPECT_EQ(m.state(kHurt).process(&m.event(kGo)), -1);
    EXPECT_EQ(m.state(kHurt).process(&m.event(kDie)), kDead);
}

TEST_F(FiniteStateTest, EventPushedFromACallbackIsProcessedBeforeTheOuterPushReturns) {
    m.state(kIdle).add_transition(kHit, kHurt);
    m.state(kHurt).add_transition(kDie, kDead).add_transition(kRest, kIdle);
    m.state(kDead).add_transition(kRest, kRun);
    m.state(kHurt).add_onActivateCallBack([this] { m.push_event(kDie); });
    m.start(kIdle);
    log.clear();
    m.push_event(kHit);
    EXPECT_EQ(m.current_state()->get_name(), kDead);
    EXPECT_EQ(log, (std::vector<std::string>{"-idle", "+hurt", "-hurt", "+dead"}));
}

TEST_F(FiniteStateTest, EventPushedWhileLeavingIsTakenFromTheLeavingState) {
    // idle's deactivation pushes kRest: the nested pass sees idle still
    // current, which has no kRest, so it is dropped; the outer transition
    // to hurt then completes, and hurt's own activation pushes kDie.
    m.state(kIdle).add_transition(kHit, kHurt);
    m.state(kHurt).add_transition(kDie, kDead).add_transition(kRest, kIdle);
    m.state(kDead).add_transition(kRest, kRun);
    bool once = true;
    m.state(kHurt).add_onActivateCallBack([&] {
        if (once) {
            once = false;
            m.push_event(kDie);
        }
    });
    m.state(kIdle).add_onDeactivateCallBack([&] { m.push_event(kRest); });
    m.start(kIdle);
    log.clear();
    m.push_event(kHit);
    EXPECT_EQ(m.current_state()->get_name(), kDead);
    EXPECT_EQ(log, (std::vector<std::string>{"-idle", "+hurt", "-hurt", "+dead"}));
    m.push_event(kRest);
    EXPECT_EQ(m.current_state()->get_name(), kRun);
}

TEST_F(FiniteStateTest, TextNamesAndThePlaceholder) {
    EXPECT_EQ(&m.state("hurt"), &m.state(kHurt));
    EXPECT_TRUE(m.is_exist_state("dead"));
    EXPECT_FALSE(m.is_exist_state("flying"));
    EXPECT_TRUE(m.is_exist_state(kRun));
    EXPECT_FALSE(m.is_exist_state(77));
    EXPECT_TRUE(m.is_exist_event(kDie));
    FiniteState::State& dummy = m.state("flying");
    EXPECT_EQ(dummy.get_string_name(), "dummy");
    EXPECT_EQ(dummy.get_name(), -1);
    EXPECT_EQ(&m.event("nothing"), &Machine::placeholderEvent());
    EXPECT_EQ(m.event("nothing").get_name(), -1);
    m.event(kGo).set_string_name("go");
    EXPECT_EQ(&m.event("go"), &m.event(kGo));
    // A transition built from the placeholder leads nowhere.
    dummy.add_transition(kGo, kRun);
    EXPECT_EQ(dummy.process(&m.event(kGo)), -1);
}

TEST(FiniteStateUpdate, UpdateCallbackGetsTheOwnersData) {
    Machine m;
    int calls = 0;
    void* seen = nullptr;
    auto& s = m.add_state(1);
    m.start(1);
    m.current_state()->update(&calls);  // no callback yet: nothing
    s.set_updateCallback([&](void* data) {
        ++calls;
        seen = data;
    });
    m.current_state()->update(&m);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, &m);
    s.clear_onActivateCallBack();
    s.add_onActivateCallBack([&] { calls += 10; });
    m.start(1);
    EXPECT_EQ(calls, 11);
}

}  // namespace
