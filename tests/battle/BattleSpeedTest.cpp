// The speed button's cycle, and x3 playing as whole steps of x1.
#include "battle/BattleSpeed.h"

#include <gtest/gtest.h>

namespace {

TEST(BattleSpeedTest, TheButtonCyclesThroughTheAllowedSpeeds) {
    struct Case {
        float from;
        bool triple;
        float to;
    };
    for (const Case c : {Case{1, false, 2}, Case{2, false, 1}, Case{1, true, 2}, Case{2, true, 3}, Case{3, true, 1},
                         // x3 switched off in the settings during a battle at x3.
                         Case{3, false, 1}, Case{0.5f, false, 2}, Case{4, true, 1}})
        EXPECT_EQ(BattleSpeed::next(c.from, c.triple), c.to) << c.from << (c.triple ? " with x3" : "");
}

TEST(BattleSpeedTest, TripleKeepsTheClockAtNormalAndTakesThreeSteps) {
    EXPECT_EQ(BattleSpeed::clockScale(1), 1.0f);
    EXPECT_EQ(BattleSpeed::clockScale(2), 2.0f);
    EXPECT_EQ(BattleSpeed::clockScale(3), 1.0f);
    EXPECT_EQ(BattleSpeed::stepsPerFrame(1), 1);
    EXPECT_EQ(BattleSpeed::stepsPerFrame(2), 1);
    EXPECT_EQ(BattleSpeed::stepsPerFrame(3), 3);
}

}  // namespace
