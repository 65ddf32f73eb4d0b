// The bonus levels on the board: an endless level ends only with the lives,
// its result is the waves survived and its best is kept only when beaten;
// a challenge refuses the towers, sales and bonus items it forbids; a bonus
// level with an unlock region stays locked until that region is won.
#include "BoardTestSupport.h"

#include "data/EndlessRecord.h"

namespace {

class BonusLevel : public BoardTest {
protected:
    // Plays the endless fixture as a patient player: each wave is called
    // only once the road is clear. Returns the result.
    FinishLevelParams playEndless() {
        board.clear();
        screen.finished = false;
        loadFixtureLevel("endless-short-road.xml");
        for (int frame = 0; frame < 20000 && !board.getIsGameFinished(); ++frame) {
            WaveGenerator& gen = WaveGenerator::shared();
            if (gen.isAnnounced() && !gen.isRunning() && board.countCreeps() == 0) gen.resume();
            step(0.05f);
        }
        return board.getFinishParams();
    }
};

}  // namespace

TEST_F(BonusLevel, EndlessLevelIsMeasuredInWavesSurvived) {
    const FinishLevelParams result = playEndless();
    ASSERT_TRUE(board.getIsGameFinished());
    EXPECT_TRUE(board.isEndless());
    EXPECT_EQ(lives(), 0);
    EXPECT_EQ(WaveGenerator::shared().getWaveIndex(), 3u);
    EXPECT_EQ(result.wavesSurvived, 2);
    // Stars by waves: 1, 2 and 3 waves.
    EXPECT_EQ(result.stars, 2);
    EXPECT_EQ(UserData::shared().level_getScoresByIndex(90, kGameModeNormal), 2);
    EXPECT_FALSE(UserData::shared().level_isComplite(90));
    EXPECT_TRUE(result.newBest);
    EXPECT_EQ(result.bestWaves, 2);
    EXPECT_EQ(UserData::shared().get_str("level90_bestwaves"), "2");
}

TEST_F(BonusLevel, TheBestIsKeptOnlyWhenBeaten) {
    struct Case {
        int stored, best;
        bool newBest;
    };
    for (const Case& c : {Case{0, 2, true}, Case{1, 2, true}, Case{2, 2, false}, Case{9, 9, false}}) {
        SCOPED_TRACE(c.stored);
        UserData::shared().write(EndlessRecord::key(90), c.stored);
        const FinishLevelParams result = playEndless();
        EXPECT_EQ(result.wavesSurvived, 2);
        EXPECT_EQ(result.newBest, c.newBest);
        EXPECT_EQ(result.bestWaves, c.best);
        EXPECT_EQ(EndlessRecord::best(90), c.best);
    }
    // A damaged value reads as no best and is beaten by any result.
    UserData::shared().write(EndlessRecord::key(90), std::string("-4x"));
    EXPECT_EQ(EndlessRecord::best(90), 0);
    EXPECT_FALSE(EndlessRecord::offer(90, 0));
    EXPECT_TRUE(EndlessRecord::offer(90, 1));
}

TEST_F(BonusLevel, ACampaignLevelHasNoWavesSurvived) {
    loadFixtureLevel("lives-several-creeps-take-the-last.xml");
    play(0.2f, 4);
    ASSERT_TRUE(board.getIsGameFinished());
    EXPECT_FALSE(board.isEndless());
    EXPECT_EQ(board.getFinishParams().wavesSurvived, -1);
    EXPECT_EQ(EndlessRecord::best(90), 0);
}

TEST_F(BonusLevel, AChallengeRefusesWhatItForbids) {
    loadFixtureLevel("challenge-no-sell-no-items.xml");
    start();
    const ChallengeRules& rules = board.getChallenge();
    EXPECT_TRUE(rules.noSell);
    EXPECT_TRUE(rules.noItems);
    EXPECT_FALSE(rules.allowsTower("gun"));
    EXPECT_TRUE(rules.allowsTower("cannon"));
    // The build menu leaves the other families out, and the board builds none.
    EXPECT_NE(std::find(screen.excluded.begin(), screen.excluded.end(), "gun"), screen.excluded.end());
    screen.selectPlace(screen.findPlace("p1"));
    EXPECT_FALSE(board.createTower("gun"));
    EXPECT_EQ(money(), 1200);
    EXPECT_FALSE(board.createBonusItem({300, 400}, "bonusitem_bomb"));
    EXPECT_EQ(board.countCreeps(), 0);

    // A tower that stands there all the same (placed by the level) is not sold.
    auto tower = board.buildTower("gun", 1);
    ASSERT_TRUE(tower);
    tower->setUnitFamilyName("gun");
    board.addUnit(tower);
    board.removeTower(tower);
    EXPECT_TRUE(registered(tower.get()));
    EXPECT_EQ(money(), 1200);
}

TEST_F(BonusLevel, ALevelWithoutAChallengeForbidsNothing) {
    board.loadLevel(1, kGameModeNormal);
    EXPECT_FALSE(board.getChallenge().any());
    EXPECT_FALSE(board.isEndless());
    start();
    setMoney(1000);
    screen.selectPlace(screen.findPlace("p1"));
    auto tower = board.createTower("gun");
    ASSERT_TRUE(tower);
    board.removeTower(tower);
    EXPECT_FALSE(registered(tower.get()));
}

TEST_F(BonusLevel, ABonusLevelOpensOnceItsRegionIsWonInNormalMode) {
    // Two meadow levels, a desert one and the bonus levels 100 and 101.
    scratch.put("overlay/ini/levels.xml", R"(<levels>
        <level index="0"/> <level index="1"/> <level index="2"/>
        <level index="100" bonus="yes"/> <level index="101" bonus="yes" unlockregion="meadow"/></levels>)");
    scratch.put("overlay/ini/maps/map0.xml", R"(<map region="meadow"/>)");
    scratch.put("overlay/ini/maps/map1.xml", R"(<map region="meadow"/>)");
    scratch.put("overlay/ini/maps/map2.xml", R"(<map region="desert"/>)");
    scratch.put("overlay/ini/maps/map101.xml", R"(<map region="meadow"/>)");
    eng::FileUtils::getInstance().setOverlayRoot(scratch.dir() + "overlay");
    LevelParams& params = LevelParams::shared();
    UserData& user = UserData::shared();

    EXPECT_TRUE(params.isBonus(100));
    EXPECT_FALSE(params.isBonus(2));
    EXPECT_EQ(params.lastLevel(), std::optional<uint64_t>(2));
    EXPECT_FALSE(params.isLocked(100));
    EXPECT_FALSE(params.isLocked(0));
    std::string region;
    EXPECT_TRUE(params.isLocked(101, &region));
    EXPECT_EQ(region, "meadow");
    user.level_setScoresByIndex(0, kGameModeNormal, 3);
    EXPECT_TRUE(params.isLocked(101));
    // A hard win alone does not count; the desert does not matter.
    user.level_setScoresByIndex(1, kGameModeHard, 3);
    EXPECT_TRUE(params.isLocked(101));
    user.level_setScoresByIndex(1, kGameModeNormal, 1);
    EXPECT_FALSE(params.isLocked(101));
}
