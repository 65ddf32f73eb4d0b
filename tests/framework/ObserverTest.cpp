#include "framework/Observer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Serves only as a template argument; no object of it is made.
struct Owner {};
using Calls = std::vector<int>;
using Listeners = Observer<Owner, void(int)>;

TEST(ObserverTest, CallsInIdOrderAndAddReplaces) {
    Listeners obs;
    Calls calls;
    obs.add(30, [&](int v) { calls.push_back(30 + v); });
    obs.add(0, [&](int v) { calls.push_back(0 + v); });
    obs.add(10, [&](int v) { calls.push_back(10 + v); });
    obs.add(10, [&](int v) { calls.push_back(100 + v); });  // replaces id 10
    obs.pushevent(1);
    // Id 0 gives 0 + 1, the replaced id 10 gives 100 + 1 and id 30 gives 30 + 1, whatever the
    // order of adding.
    EXPECT_EQ(calls, (Calls{1, 101, 31}));

    obs.remove(30);
    obs.remove(999);  // not a listener: ignored
    calls.clear();
    obs.pushevent(2);
    EXPECT_EQ(calls, (Calls{2, 102}));
}

TEST(ObserverTest, RemovalDuringPushSkipsPendingAndRunsTheRest) {
    Listeners obs;
    Calls calls;
    obs.add(1, [&](int) {
        calls.push_back(1);
        obs.remove(1);  // itself: finishes, gone after the push
        obs.remove(3);  // a later one: skipped already in this push
    });
    obs.add(2, [&](int) { calls.push_back(2); });
    obs.add(3, [&](int) { calls.push_back(3); });
    obs.pushevent(0);
    EXPECT_EQ(calls, (Calls{1, 2}));
    EXPECT_FALSE(obs.contains(1));
    EXPECT_FALSE(obs.contains(3));
    calls.clear();
    obs.pushevent(0);
    EXPECT_EQ(calls, (Calls{2}));
}

TEST(ObserverTest, AdditionDuringPushTakesEffectAtTheNextPush) {
    Listeners obs;
    Calls calls;
    obs.add(5, [&](int) {
        calls.push_back(5);
        obs.add(9, [&](int) { calls.push_back(9); });  // after us in id order
        obs.add(5, [&](int) { calls.push_back(55); });  // replaces us afterwards
    });
    obs.pushevent(0);
    // Id 9 would still have been ahead in this push, yet it waits for the next one. The running
    // callback is likewise not overwritten while it executes.
    EXPECT_EQ(calls, (Calls{5}));
    calls.clear();
    obs.pushevent(0);
    EXPECT_EQ(calls, (Calls{55, 9}));
}

TEST(ObserverTest, AdditionsApplyBeforeRemovals) {
    Listeners obs;
    Calls calls;
    obs.add(1, [&](int) {
        obs.remove(2);
        obs.add(2, [&](int) { calls.push_back(22); });
        // Added and left within one push: nothing may remain behind.
        obs.add(7, [&](int) { calls.push_back(7); });
        obs.remove(7);
    });
    obs.add(2, [&](int) { calls.push_back(2); });
    obs.pushevent(0);
    // Id 2 was removed before its turn, and adding it again in the same push does not bring it
    // back.
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(obs.contains(2));  // the recorded removal comes last
    EXPECT_FALSE(obs.contains(7));
    EXPECT_EQ(obs.size(), 1u);
}

TEST(ObserverTest, NestedPushKeepsTheListStableUntilTheOuterPushEnds) {
    Listeners obs;
    Calls calls;
    obs.add(1, [&](int depth) {
        calls.push_back(depth);
        if (depth == 0) {
            obs.remove(2);
            obs.pushevent(1);  // inner push: 2 is still pending removal
        }
    });
    obs.add(2, [&](int depth) { calls.push_back(10 + depth); });
    obs.add(3, [&](int depth) { calls.push_back(20 + depth); });
    obs.pushevent(0);
    // The outer push records 0 and starts the inner one, which records 1, skips id 2 and records
    // 21. Ending it must not apply the removal, since the outer push is still walking the list;
    // that one then skips id 2 and records 20.
    EXPECT_EQ(calls, (Calls{0, 1, 21, 20}));
    EXPECT_FALSE(obs.contains(2));
}

TEST(ObserverTest, PusheventResultCollectsResultsInOrder) {
    Observer<Owner, std::string(const std::string&)> obs;
    obs.add(2, [](const std::string& s) { return s + "2"; });
    obs.add(1, [&](const std::string& s) {
        obs.remove(2);
        return s + "1";
    });
    // Id 1 runs first and removes id 2, which leaves no empty entry in the results.
    EXPECT_EQ(obs.pushevent_result("x"), (std::vector<std::string>{"x1"}));
    EXPECT_TRUE(obs.pushevent_result("y") == (std::vector<std::string>{"y1"}));
}

}  // namespace

TEST(ObserverTest, ASubscriptionRemovesItsListenerWhicheverSideGoesFirst) {
    Listeners observer;
    int calls = 0;
    {
        ObserverSubscription held = observer.subscribe(7, [&](int) { ++calls; });
        observer.pushevent(1);
        // Moving keeps one registration; the moved-from handle does nothing.
        ObserverSubscription moved = std::move(held);
        EXPECT_FALSE(held.active());
        EXPECT_TRUE(moved.active());
        held.reset();
        EXPECT_TRUE(observer.contains(7));
    }
    observer.pushevent(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(observer.empty());

    // Dropped inside a notification: not called again in it, gone after it.
    ObserverSubscription late;
    observer.add(1, [&](int) { late.reset(); });
    late = observer.subscribe(2, [&](int) { ++calls; });
    observer.pushevent(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(observer.contains(2));

    // An observer that dies first leaves a handle that does nothing.
    auto shortLived = std::make_unique<Listeners>();
    ObserverSubscription orphan = shortLived->subscribe(3, [](int) {});
    shortLived.reset();
    EXPECT_FALSE(orphan.active());
    orphan.reset();
}
