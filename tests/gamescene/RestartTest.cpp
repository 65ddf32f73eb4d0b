// A restart replays the level in the same scene with a new layer and the
// first start's unit count and plays battle 1 or 2; chest thresholds
// come from the level's unit count.
#include "BattleScreenTestSupport.h"

#include "framework/AudioEngine.h"

TEST_F(BattleScreenTest, ARestartKeepsTheUnitCountAndPlaysBattleMusic) {
    GameLayer* first = start(1);
    ASSERT_NE(first, nullptr);
    first->setCountUnitsOnLevel(8);
    setMoney(5);
    scene_->restartLevel();
    frames(2);
    const std::string music = AudioEngine::shared().getCurrentMusic();
    EXPECT_TRUE(music == "##music_battle1##" || music == "##music_battle2##") << music;
    GameLayer* second = GameLayer::getInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(scene_->getMainLayer(), second);
    EXPECT_EQ(second->getCountUnitsOnLevel(), 8u);
    EXPECT_NE(money(), 5);  // the level's start money again
    EXPECT_FALSE(second->getTowerPlaces().empty());
    EXPECT_NE(scene_->getScoresNode(), nullptr);
    // The first wave's countdown draws the chest thresholds from [2, 6].
    for (int i = 0; i < 60 && second->getChestThresholds().empty(); ++i) frames(1);
    ASSERT_FALSE(second->getChestThresholds().empty());
    for (int t : second->getChestThresholds()) {
        EXPECT_GE(t, 2);
        EXPECT_LE(t, 6);
    }
}
