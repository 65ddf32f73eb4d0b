#include "TableTest.h"

namespace {

class LevelParamsTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        useRoot("campaign");
    }
    static LevelParams& levels() { return LevelParams::shared(); }
    static int gold() { return ScoreCounter::shared().getMoney(kScoreGold); }
    static int stars() { return ScoreCounter::shared().getMoney(kScoreStars); }
    void playMode(int mode) {
        mode_ = mode;
        levels().setGameModeSource([this] { return mode_; });
    }

private:
    int mode_ = 0;
};

TEST_F(LevelParamsTest, LevelsComeFromTheTableAndTheirMapFiles) {
    std::vector<uint64_t> indices;
    levels().fetch(indices);
    EXPECT_EQ(indices, (std::vector<uint64_t>{0, 1, 2, 3, 4, 5}));  // no index reads 0; -1 is dropped

    struct Case {
        uint64_t index;
        bool hard;
        int64_t waves, lives, money;
        const char* exclude;
    };
    const Case cases[] = {
        {1, false, 3, 20, 300, "mortar,ice"},  // a comment among the waves is no wave
        {1, true, 2, 10, 200, "laser"},        // the hard exclusion is the table's text
        {2, false, 2, 15, 150, "cannon"},      // no "normal" element: the root's values
        {2, true, 0, 0, 0, ""},                // no "hard" element
        {3, false, 0, 0, 0, ""},               // no map file
        {4, false, 0, 0, 0, ""},               // a map file that does not parse
        {99, false, 0, 0, 0, ""},              // not in the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.index) + (c.hard ? " hard" : " normal"));
        EXPECT_EQ(levels().getWaveCount(c.index, c.hard), c.waves);
        EXPECT_EQ(levels().getLives(c.index, c.hard), c.lives);
        EXPECT_EQ(levels().getStartGear(c.index, c.hard), c.money);
        EXPECT_EQ(levels().getExclude(c.index, c.hard), c.exclude);
        EXPECT_EQ(levels().getFuel(c.index, c.hard), 0);
    }
    EXPECT_EQ(levels().getMaxStars(1, false), 3u);
    EXPECT_EQ(levels().getMaxStars(1, true), 2u);
    EXPECT_EQ(levels().getMaxStars(99, false), 0u);
    EXPECT_FALSE(logged("cannot load xmlfile by path [ini/maps/map3.xml]"));  // an absent map is skipped quietly
}

TEST_F(LevelParamsTest, AwardGoldIsTheStarGoldTripled) {
    struct Case {
        uint64_t index;
        int stars;
        bool hard;
        unsigned gold;
    };
    const Case cases[] = {
        {1, 1, false, 300}, {1, 2, false, 450}, {1, 3, false, 600},
        {1, 0, false, 0},   {1, 0, true, 0},    {1, 3, true, 1200},  // hard pays one award whatever the stars
        {1, 7, false, 600},                                          // more stars than the list: the best award
        {2, 2, false, 3},                                            // star2 missing: 1
        {5, 1, false, 0},   {5, 3, true, 0},                         // negative gold pays nothing
        {99, 3, false, 0},  {0, 1, false, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.index) + " stars " + std::to_string(c.stars) + (c.hard ? " hard" : ""));
        EXPECT_EQ(levels().getAwardGold(c.index, c.stars, c.hard), c.gold);
    }
}

TEST_F(LevelParamsTest, StartingGoldIsPaidOnceEvenAfterAReload) {
    EXPECT_EQ(levels().startingGold(), 100);
    EXPECT_EQ(gold(), 100);
    EXPECT_EQ(UserData::shared().get("award_was_obtained_for_real_default", 0), 1);

    // A new run reads the save written when the gold was paid; nothing else
    // was saved in between.
    dropAll();
    levels();
    EXPECT_EQ(gold(), 100);
    dropAll();
    levels();
    EXPECT_EQ(gold(), 100);
}

TEST_F(LevelParamsTest, ReplaysAddOnlyTheStarsAboveTheBestResult) {
    levels();
    playMode(0);
    const int start = gold();

    levels().onLevelFinished(1, 3);
    EXPECT_EQ(stars(), 3);
    EXPECT_EQ(gold(), start + 600);

    levels().onLevelFinished(1, 2);  // worse replay: its gold, no stars
    EXPECT_EQ(stars(), 3);
    EXPECT_EQ(UserData::shared().get("levelstars_1", 0), 3);
    EXPECT_EQ(gold(), start + 600 + 450);

    levels().onLevelFinished(1, 0);  // a lost level pays and records nothing
    EXPECT_EQ(stars(), 3);
    EXPECT_EQ(gold(), start + 1050);

    playMode(1);
    levels().onLevelFinished(1, 1);  // a hard win counts 3 + 2 stars
    EXPECT_EQ(UserData::shared().get("levelstars_1", 0), 5);
    EXPECT_EQ(stars(), 5);
    EXPECT_EQ(gold(), start + 1050 + 1200);

    playMode(0);
    levels().onLevelFinished(2, 2);
    EXPECT_EQ(stars(), 7);
    EXPECT_EQ(UserData::shared().get("levelstars_2", 0), 2);

    // Stars and best results were saved together: a new run cannot count
    // the same stars again.
    dropAll();
    levels().setGameModeSource({});
    levels().onLevelFinished(2, 2);
    EXPECT_EQ(stars(), 7);
    EXPECT_EQ(UserData::shared().get("levelstars_1", 0), 5);
}

TEST_F(LevelParamsTest, MissingFilesGiveAnEmptyCampaign) {
    useRoot("no-such-root");
    UserData::shared();
    log.clear();
    std::vector<uint64_t> indices;
    levels().fetch(indices);
    EXPECT_TRUE(indices.empty());
    EXPECT_EQ(levels().startingGold(), 0);
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(levels().getAwardGold(1, 3, false), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"cannot load xmlfile by path [ini/realgold.xml]",
                                             "cannot load xmlfile by path [ini/levels.xml]"}));

    levels().onLevelFinished(1, 3);  // a level the table does not know still records its stars
    EXPECT_EQ(stars(), 3);
    EXPECT_EQ(gold(), 0);
}

}  // namespace
