// The battle's music: a level that names its track plays it, on the first
// start and after a restart; a level that names none draws one of the three
// battle tracks from the cosmetic generator.
#include "BattleScreenTestSupport.h"

#include <set>

#include "framework/AudioEngine.h"
#include "framework/CosmeticRandom.h"

TEST_F(BattleScreenTest, ASnowLevelPlaysTheSnowTrackAndKeepsItOnARestart) {
    ASSERT_NE(start(10), nullptr);
    EXPECT_EQ(AudioEngine::shared().getCurrentMusic(), "##music_battle3##");
    scene_->restartLevel();
    frames(1);
    EXPECT_EQ(AudioEngine::shared().getCurrentMusic(), "##music_battle3##");
}

TEST_F(BattleScreenTest, ALevelWithoutItsOwnMusicDrawsEveryBattleTrack) {
    std::set<std::string> played;
    for (uint64_t seed = 1; seed <= 40 && played.size() < 3; ++seed) {
        CosmeticRandom::seed(seed);
        ASSERT_NE(GameScene::create(0, kGameModeNormal), nullptr);
        played.insert(AudioEngine::shared().getCurrentMusic());
    }
    EXPECT_EQ(played, (std::set<std::string>{"##music_battle1##", "##music_battle2##", "##music_battle3##"}));
}
