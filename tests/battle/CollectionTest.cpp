// Dynamic difficulty: best results per level and the complexity factor.
#include "BoardTestSupport.h"

#include <fstream>
#include <iterator>

namespace {

using CollectionTest = BoardTest;

TEST_F(CollectionTest, KeepsTheBestResultAndStoresIt) {
    Collection::shared().levelResult(2, 2);
    Collection::shared().levelResult(2, 1);
    Collection::shared().levelResult(0, 3);
    EXPECT_EQ(Collection::shared().result(2), 2);
    EXPECT_EQ(UserData::shared().get_str("Collection_levelsresults"), "0:3,2:2");
    Collection::destroy();
    EXPECT_EQ(Collection::shared().result(0), 3);  // read back on creation
    EXPECT_EQ(Collection::shared().result(7), 0);
}

TEST_F(CollectionTest, ComplexityFollowsPassedLevelsAndReplays) {
    EXPECT_FLOAT_EQ(Collection::shared().complexityLevel(0), 1.0f);  // nothing passed
    UserData::shared().level_setCountPassed(4);
    for (auto [level, stars] : {std::pair{0, 3}, {1, 3}, {2, 2}, {3, 2}}) Collection::shared().levelResult(level, stars);
    EXPECT_FLOAT_EQ(Collection::shared().complexityLevel(2), 1.0f);
    EXPECT_FLOAT_EQ(Collection::shared().complexityLevel(4), 1.0f);  // no replays yet: f = 20
    for (int i = 0; i < 15; ++i) UserData::shared().level_incReplayCountSmart(4, 0);
    EXPECT_FLOAT_EQ(Collection::shared().complexityLevel(4), 0.7f);  // 1.0 x 10 / 20, raised to 0.7
    for (int i = 0; i < 2; ++i) UserData::shared().level_incReplayCountSmart(5, 0);
    EXPECT_FLOAT_EQ(Collection::shared().complexityLevel(5), 1.0f);  // not the newest level

    // Weak results are raised to 0.8; a missing level counts 0.
    UserData::shared().level_setCountPassed(6);
    EXPECT_FLOAT_EQ(Collection::shared().complexityLevel(1), 0.8f);  // 10 / 15
}

// An edited save with results near the int limit: the sum of three of them
// no longer fits an int, and once wrapped below zero gave the floor of 0.8.
TEST_F(CollectionTest, ResultsNearTheIntLimitSumWithoutOverflow) {
    std::ifstream in(std::string(PALISADE_FIXTURES) + "/battle/collection-results-near-limit.txt");
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(stored.empty());
    UserData::shared().write("Collection_levelsresults", stored);
    UserData::shared().level_setCountPassed(3);
    Collection::destroy();
    EXPECT_FLOAT_EQ(Collection::shared().complexityLevel(1), float(3 * 2147483647.0 / 7.5));
}

}  // namespace
