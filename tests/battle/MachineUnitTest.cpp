// The unit state machine's timing, driven through a tower and a creep.
#include "UnitTestSupport.h"

#include "battle/MachineUnit.h"

namespace {

class MachineUnitTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        tower = unit("tower_volley.xml");
        creep = unit("creep_walker.xml");
        recordEvents(tower.get(), {"on_shoot0", "on_shoot1", "on_shoot2", "on_cocking", "on_charging",
                                   "on_relaxation", "on_sleep"});
    }
    void TearDown() override {
        // The two target each other; clearing breaks the cycle as the board does.
        tower->clear();
        creep->clear();
        UnitTest::TearDown();
    }
    eng::IntrusivePtr<Unit> tower;
    eng::IntrusivePtr<Unit> creep;
};

TEST_F(MachineUnitTest, SeeingATargetCocksAndAZeroCockingEndsInTheNextFrame) {
    tower->capture_targets({creep});
    EXPECT_EQ(tower->currentStateName(), MachineUnit::kCocking);
    EXPECT_EQ(countOf("on_cocking"), 1);
    tower->update(0.001f);
    EXPECT_EQ(tower->currentStateName(), MachineUnit::kReadyFire);
}

TEST_F(MachineUnitTest, ShortShotDelayFiresTheWholeVolleyInOneFrame) {
    tower->capture_targets({creep});
    tower->update(0.001f);  // into readyfire, timer = 0.1
    tower->update(0.25f);
    EXPECT_EQ(countOf("on_shoot0"), 1);
    EXPECT_EQ(countOf("on_shoot1"), 1);
    EXPECT_EQ(countOf("on_shoot2"), 1);
    EXPECT_EQ(tower->currentStateName(), MachineUnit::kCharging) << "charge is queued in the same frame";
    EXPECT_FLOAT_EQ(creep->getCurrentHealth(), 100 - 3 * 7.5f);
}

// A million shots without delay once all went off in one frame.
TEST_F(MachineUnitTest, AVolleyWithoutDelayFiresABoundedNumberOfShotsAFrame) {
    auto endless = unit("tower_volley_without_delay.xml");
    recordEvents(endless.get(), {"on_shoot"});
    endless->capture_targets({creep});
    endless->update(0.001f);  // into readyfire
    endless->update(1.f / 30);
    EXPECT_EQ(countOf("on_shoot"), MachineUnit::kMaxShotsPerFrame);
    endless->update(1.f / 30);
    EXPECT_EQ(countOf("on_shoot"), 2 * MachineUnit::kMaxShotsPerFrame) << "the volley goes on";
    EXPECT_EQ(endless->currentStateName(), MachineUnit::kReadyFire);
    endless->clear();
}

TEST_F(MachineUnitTest, EveryShotTakesAnotherFrameOffTheTimer) {
    tower->capture_targets({creep});
    tower->update(0.001f);
    const float dt = 0.05f;
    std::vector<int> shotsAfterFrame;
    for (int frame = 0; frame < 8; ++frame) {
        tower->update(dt);
        shotsAfterFrame.push_back(countOf("on_shoot0") + countOf("on_shoot1") + countOf("on_shoot2"));
    }
    // The first shot is due after 0.1 s; each shot adds the delay and takes
    // the frame off again, so with frames of half the delay the next shots
    // come one frame apart, and the frame after the last one queues charge.
    EXPECT_EQ(shotsAfterFrame, (std::vector<int>{0, 1, 2, 3, 3, 3, 3, 3}));
    EXPECT_EQ(tower->currentStateName(), MachineUnit::kCharging);
}

TEST_F(MachineUnitTest, ChargingEndsWithinTheThresholdAndStartsTheNextVolley) {
    tower->capture_targets({creep});
    tower->update(0.001f);
    tower->update(0.25f);  // volley, now charging for 1 s
    tower->update(0.99f);
    EXPECT_EQ(tower->currentStateName(), MachineUnit::kCharging);
    tower->update(0.002f);  // 0.008 s left: below 1/120
    EXPECT_EQ(tower->currentStateName(), MachineUnit::kReadyFire);
    EXPECT_EQ(tower->getShotsLeft(), 3);
}

TEST_F(MachineUnitTest, LosingTheTargetLeavesReadyfireBeforeTheTimerEnds) {
    tower->capture_targets({creep});
    tower->capture_targets({});  // notarget in cocking leads nowhere; the target is gone
    EXPECT_EQ(tower->currentStateName(), MachineUnit::kCocking);
    tower->update(0.001f);
    ASSERT_EQ(tower->currentStateName(), MachineUnit::kReadyFire);
    tower->update(0.001f);  // the shot delay of 0.1 is far from over
    EXPECT_EQ(tower->currentStateName(), MachineUnit::kRelaxation);
    EXPECT_EQ(countOf("on_shoot0"), 0);
    // A relaxation of 0.005 s ends in its first frame.
    tower->update(0.001f);
    EXPECT_EQ(tower->currentStateName(), MachineUnit::kSleep);
}

TEST_F(MachineUnitTest, DeathEndsWithStopAndHandsTheUnitToTheBoard) {
    recordEvents(creep.get(), {"on_die_finish"});
    creep->die();
    ASSERT_EQ(creep->currentStateName(), MachineUnit::kDeath);
    creep->update(0.3f);
    EXPECT_EQ(creep->currentStateName(), MachineUnit::kDeath);
    EXPECT_TRUE(board.deaths.empty());
    creep->update(0.3f);
    EXPECT_EQ(creep->currentStateName(), MachineUnit::kStop);
    EXPECT_EQ(countOf("on_die_finish"), 1);
    EXPECT_EQ(board.deaths, std::vector<Unit*>{creep.get()});
}

TEST_F(MachineUnitTest, DeathWithoutAStopTransitionNeverFinishes) {
    auto stuck = unit("creep_death_without_stop.xml");
    stuck->die();
    for (int i = 0; i < 100; ++i) stuck->update(0.1f);
    EXPECT_EQ(stuck->currentStateName(), MachineUnit::kDeath);
    EXPECT_TRUE(board.deaths.empty());
}

TEST_F(MachineUnitTest, AlwaysMoveWalksTheMoverInEveryState) {
    creep->getMover().setRoute({RoutePoint(eng::Vec2(0, 0)), RoutePoint(eng::Vec2(1000, 0))});
    const float x0 = creep->getMover().getPosition().x;
    creep->update(0.5f);  // still in sleep
    EXPECT_NEAR(creep->getMover().getPosition().x - x0, 50, 3);
    EXPECT_EQ(creep->getPosition(), creep->getMover().getPosition()) << "the node follows the mover";
}

TEST_F(MachineUnitTest, WaitTargetPicksARandomAllowedAngleAndAsksToMove) {
    recordEvents(creep.get(), {"on_waittarget", "on_move"});
    creep->start(MachineUnit::kWaitTarget);
    EXPECT_EQ(countOf("on_waittarget"), 1);
    const int angle = creep->getDisplayedAngle();
    EXPECT_TRUE(angle == 0 || angle == 90 || angle == 180 || angle == 270) << angle;
    EXPECT_EQ(creep->currentStateName(), MachineUnit::kWaitTarget) << "waittarget has no move transition here";
}

}  // namespace
