// A unit's own wave: released through the board while the unit lives, the
// unit standing still meanwhile.
#include "BoardTestSupport.h"

#include "battle/EventWaveGenerator.h"
#include "engine/Scheduler.h"

namespace {

class EventWaveGeneratorTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        bookBoardEvents();
        board.loadLevel(1, kGameModeNormal);
        start();
        setLives(10);
        carrier = creep("carrier", board.getCreepsRoutes()[0].main);
    }
    void tick(float dt, int frames) {
        for (int i = 0; i < frames; ++i) {
            eng::Director::getInstance().getScheduler().update(dt);
            board.update(dt);
        }
    }
    eng::IntrusivePtr<Unit> carrier;
};

TEST_F(EventWaveGeneratorTest, ReleasesTheWaveThenMovesOn) {
    const int before = board.countCreeps();
    ASSERT_TRUE(carrier->runEvent("on_unload"));
    EXPECT_EQ(carrier->currentStateName(), MachineUnit::kStop);
    tick(0.25f, 1);
    EXPECT_EQ(board.countCreeps(), before + 1);
    // The first frame's overshoot is carried: the second comes 0.25 s later.
    tick(0.25f, 1);
    EXPECT_EQ(board.countCreeps(), before + 2);
    tick(0.25f, 1);
    EXPECT_EQ(carrier->currentStateName(), MachineUnit::kStop);
    tick(0.25f, 1);  // the last one: the carrier drives on in the same frame
    EXPECT_EQ(board.countCreeps(), before + 3);
    EXPECT_EQ(carrier->currentStateName(), MachineUnit::kMove);
    Unit* last = board.getUnits().back().get();
    EXPECT_EQ(last->getCost(), 4u);
    EXPECT_FLOAT_EQ(last->getHealth(), 100 * 2 * 0.8f);  // the generator's rate applies
    EXPECT_TRUE(carrier->getAlwaysMove());
}

TEST_F(EventWaveGeneratorTest, StopsWhenTheUnitDies) {
    const int before = board.countCreeps();
    carrier->runEvent("on_unload");
    tick(0.25f, 1);
    carrier->setCurrentHealth(0);
    tick(0.25f, 8);
    EXPECT_EQ(board.countCreeps(), before);  // the first one, minus the dead carrier
}

}  // namespace
