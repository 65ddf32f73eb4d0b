// The headless simulator on a small campaign of its own (fixtures/battle/
// campaign): the greedy bot, scripted plans, per-wave lines and replays.
#include <gtest/gtest.h>

#include "support/SimDataRoot.h"

#include <numeric>
#include <string>

#include "battle/BattleLog.h"
#include "battle/Unit.h"
#include "battle/sim/BattleSim.h"
#include "battle/sim/GreedyBot.h"
#include "battle/sim/PlanPlayer.h"
#include "battle/sim/QuickPlayer.h"
#include "data/DataBase.h"
#include "data/kxUnitInfo.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/xmlLoader.h"

namespace {

class Simulator : public ::testing::Test {
protected:
    void SetUp() override { data_.enter(std::string(PALISADE_FIXTURES) + "/battle/campaign"); }
    void TearDown() override { data_.leave(); }
    static SimResult greedy(int level, GameMode mode, uint32_t seed) {
        GreedyBot bot;
        return runBattle({.level = level, .mode = mode, .seed = seed}, bot);
    }

private:
    SimDataRoot data_;
};

// The fuzzer's quick run: waves called at once, towers built on the free
// places in turn until the money runs out.
TEST_F(Simulator, QuickPlayerCallsWavesAndBuildsWhileItCanPay) {
    QuickPlayer quick;
    BattleSim sim(quickRun(0));
    const SimResult r = sim.run(quick);
    EXPECT_EQ(r.frames, 100);
    EXPECT_GE(r.waves.size(), 1u);
    int towers = 0;
    for (const auto& u : sim.board().getUnits()) towers += u->getType() == UnitType::tower;
    EXPECT_GE(towers, 1);
}

TEST_F(Simulator, GreedyBotWinsTheFirstLevelAndReportsEveryWave) {
    SimResult r = greedy(0, kGameModeNormal, 1);
    EXPECT_TRUE(r.finished);
    EXPECT_TRUE(r.won);
    EXPECT_EQ(r.stars, 3);
    EXPECT_EQ(r.lives, 20);
    EXPECT_EQ(r.gold, 180);  // the third-star gold of levels.xml, tripled
    ASSERT_EQ(r.waves.size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(r.waves[size_t(i)].wave, i + 1);
    const int kills = std::accumulate(r.waves.begin(), r.waves.end(), 0, [](int n, const SimWaveLine& w) { return n + w.kills; });
    // 6 + 8 + 6 + 9 + 12 + 10 + 12 + 16 creeps, none through.
    EXPECT_EQ(kills, 79);
    EXPECT_GT(r.battleTime, 60);
}

TEST_F(Simulator, HardModeLosesSomeSeedsAndASeedReplaysExactly) {
    int won = 0;
    std::vector<SimResult> results;
    for (uint32_t seed = 1; seed <= 5; ++seed) results.push_back(greedy(0, kGameModeHard, seed));
    for (const SimResult& r : results) won += r.won;
    EXPECT_GT(won, 0);
    EXPECT_LT(won, 5);
    for (const SimResult& r : results) {
        if (!r.won) {
            EXPECT_LE(r.lives, 0);
        }
    }

    SimResult again = greedy(0, kGameModeHard, 3);
    EXPECT_EQ(again.won, results[2].won);
    EXPECT_EQ(again.lives, results[2].lives);
    EXPECT_EQ(again.frames, results[2].frames);
}

TEST_F(Simulator, PlansBuildUpgradeDigDropAndSell) {
    PlanPlayer plan;
    std::string error;
    ASSERT_TRUE(plan.load(std::string(PALISADE_FIXTURES) + "/battle/plans/level0.xml", error)) << error;
    ASSERT_EQ(plan.steps().size(), 8u);

    BattleSim sim({.level = 0, .mode = kGameModeNormal, .seed = 1});
    // Watch the plan from a wrapper that looks at the board after each frame.
    struct Watch : SimPlayer {
        PlanPlayer& plan;
        int archerLevel = 0;
        bool soldMortar = false;
        bool sawMortar = false;
        bool sawDug = false;
        explicit Watch(PlanPlayer& p) : plan(p) {}
        void act(BattleSim& s) override {
            plan.act(s);
            if (auto t = s.towerOn("place2")) archerLevel = std::max(archerLevel, int(t->getLevel()));
            if (s.towerOn("place3")) sawMortar = true;
            else if (sawMortar) soldMortar = true;
            if (s.towerOn("place6")) sawDug = true;
        }
    } watch(plan);
    SimResult r = sim.run(watch);
    EXPECT_TRUE(r.won);
    EXPECT_EQ(watch.archerLevel, 2);
    EXPECT_TRUE(watch.sawMortar);
    EXPECT_TRUE(watch.soldMortar);
    EXPECT_TRUE(watch.sawDug);
    // The unknown place and the bomb dropped far from the road are given up.
    EXPECT_EQ(plan.skipped(), (std::vector<std::string>{"build nowhere at wave 1", "bonus bonusitem_bomb at wave 4"}));
}

TEST_F(Simulator, BrokenPlansAreRefused) {
    PlanPlayer plan;
    std::string error;
    EXPECT_FALSE(plan.load(std::string(PALISADE_FIXTURES) + "/battle/plans/missing.xml", error));
    EXPECT_NE(error.find("cannot read plan"), std::string::npos);
    EXPECT_FALSE(plan.load(std::string(PALISADE_FIXTURES) + "/battle/plans/bad-mode.xml", error));
    EXPECT_NE(error.find("unknown targeting mode [fastest]"), std::string::npos) << error;
}

// A mode step sets the tower's targeting mode, which its upgrade keeps and
// the battle's tally reports; a mode for an empty place is given up.
TEST_F(Simulator, PlansSetATowersTargetingMode) {
    PlanPlayer plan;
    std::string error;
    ASSERT_TRUE(plan.load(std::string(PALISADE_FIXTURES) + "/battle/plans/modes.xml", error)) << error;
    BattleSim sim({.level = 0, .mode = kGameModeNormal, .seed = 1});
    struct Watch : SimPlayer {
        PlanPlayer& plan;
        TargetMode upgradedMode = TargetMode::standard;
        explicit Watch(PlanPlayer& p) : plan(p) {}
        void act(BattleSim& s) override {
            plan.act(s);
            if (auto t = s.towerOn("place2"); t && t->getLevel() == 2) upgradedMode = t->getTargetMode();
        }
    } watch(plan);
    sim.run(watch);
    EXPECT_EQ(watch.upgradedMode, TargetMode::strongest);
    ASSERT_FALSE(sim.board().getTowerTally().rows().empty());
    EXPECT_EQ(sim.board().getTowerTally().rows().front().mode, TargetMode::strongest);
    EXPECT_EQ(plan.skipped(), (std::vector<std::string>{"mode place3 at wave 1"}));
}

// The greedy bot with a mode gives it to every tower that has a choice.
TEST_F(Simulator, GreedyBotGivesItsTowersItsMode) {
    GreedyBot bot;
    bot.targetMode = TargetMode::closest;
    BattleSim sim({.level = 0, .mode = kGameModeNormal, .seed = 1});
    sim.run(bot);
    int towers = 0;
    for (const auto& u : sim.board().getUnits()) {
        if (u->getType() != UnitType::tower || !GameBoard::hasTargetChoice(*u)) continue;
        ++towers;
        EXPECT_EQ(u->getTargetMode(), TargetMode::closest) << u->getName();
    }
    EXPECT_GT(towers, 0);
}

}  // namespace
