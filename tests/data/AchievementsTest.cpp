/*
 * Checks how achievements gather progress from game events, report a reached target and pay their
 * gold. An event passed to process() raises the entries that listen to it, the callback tells
 * which have reached their target, and AchievementAwards then pays them. Progress and paid marks
 * live in the user data, so the tests drop and reload the singletons to see what survives a
 * restart, and clear the user data to see it all begin again.
 */
#include "TableTest.h"
#include "data/AchievementAwards.h"

namespace {

class AchievementsTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        useRoot("achievements");
        Achievements::shared().setCallback([this](const std::string& name) { reached.push_back(name); });
    }
    static Achievements& table() { return Achievements::shared(); }
    // Names in the order the callback told them, so a test can check both the order and that none
    // comes twice.
    std::vector<std::string> reached;
};

TEST_F(AchievementsTest, EntriesAreReadWithTheirIconsAndPositions) {
    std::set<std::string> names;
    table().fetch(names);
    EXPECT_EQ(names, (std::set<std::string>{"assassin", "builder", "killer"}));  // the unnamed one is dropped

    Achievements::Info killer = table().info("killer");
    EXPECT_EQ(killer.desc, "ach_killer");
    EXPECT_EQ(killer.event, "kill_enemies");
    EXPECT_EQ(killer.award, 50);
    EXPECT_EQ(killer.value, 5);
    EXPECT_EQ(killer.progress, 0);
    EXPECT_EQ(killer.icon, "images/achievements/killer.png");
    EXPECT_FLOAT_EQ(killer.pos.x, 100);
    EXPECT_FLOAT_EQ(killer.pos.y, 200);

    // An unknown name is no error and gives an empty Info.
    Achievements::Info unknown = table().info("nobody");
    EXPECT_EQ(unknown.event, "");
    EXPECT_EQ(unknown.value, 0);
    EXPECT_EQ(unknown.icon, "");
}

TEST_F(AchievementsTest, ProgressCountsUpToTheTargetAndTellsOnce) {
    table().process("kill_enemies", 2);
    EXPECT_EQ(table().info("killer").progress, 2);
    EXPECT_EQ(table().info("assassin").progress, 2);
    EXPECT_EQ(table().info("builder").progress, 0);
    EXPECT_TRUE(reached.empty());

    // Both stood at 2 and go to 6. Progress is not cut to the target, so killer keeps 6 of 5.
    table().process("kill_enemies", 4);  // assassin (3) passes its target, killer (5) too
    EXPECT_EQ(reached, (std::vector<std::string>{"assassin", "killer"}));
    EXPECT_EQ(table().info("killer").progress, 6);

    table().process("kill_enemies", 4);  // both done: no more counting, no more news
    EXPECT_EQ(table().info("killer").progress, 6);
    EXPECT_EQ(reached.size(), 2u);
    // Progress is stored under the achievement's own name.
    EXPECT_EQ(UserData::shared().get("killer", 0), 6);

    table().process("level_failed", 1);  // no achievement listens to it
    EXPECT_EQ(reached.size(), 2u);
}

TEST_F(AchievementsTest, ProgressIsReadBackAndStartsAgainAfterAReset) {
    table().process("build_tower", 1);
    // dropAll() throws away what is in memory, so the progress must be in the file before it.
    ASSERT_TRUE(UserData::shared().save());
    dropAll();
    EXPECT_EQ(table().info("builder").progress, 1);

    // The table is not destroyed here: clearing the user data alone has to bring its progress back
    // to 0.
    UserData::shared().clear();
    EXPECT_EQ(table().info("builder").progress, 0);
    table().process("build_tower", 1);
    EXPECT_EQ(table().info("builder").progress, 1);
}

TEST_F(AchievementsTest, ACallbackMayResetTheTable) {
    // Ten kills reach both assassin and killer, so the table is cleared in the middle of process()
    // and killer must still get its 10.
    table().setCallback([](const std::string&) { Achievements::shared().clear(); });
    table().process("kill_enemies", 10);
    EXPECT_EQ(table().info("killer").progress, 10);  // kept in the user data, read back by the reset
}

TEST_F(AchievementsTest, AMissingFileGivesAnEmptyTable) {
    useRoot("no-such-root");
    // Drops the table that SetUp() has already made, so the next use reads from the new root.
    Achievements::destroy();
    std::set<std::string> names;
    table().fetch(names);
    EXPECT_TRUE(names.empty());
    table().process("kill_enemies", 1);
    EXPECT_TRUE(logged("cannot load xmlfile by path [ini/achievements.xml]"));
}

TEST_F(AchievementsTest, AReachedAchievementPaysItsGoldOnceAcrossRestarts) {
    ScoreCounter& gold = ScoreCounter::shared();
    gold.setMoney(kScoreGold, 100, true);
    EXPECT_EQ(AchievementAwards::pay("killer"), 0);  // not reached yet
    EXPECT_EQ(AchievementAwards::pay("nobody"), 0);
    // Exactly the target of 5 is enough to count as reached.
    table().process("kill_enemies", 5);
    EXPECT_EQ(AchievementAwards::pay("killer"), 50);
    EXPECT_EQ(AchievementAwards::pay("killer"), 0);
    EXPECT_TRUE(AchievementAwards::isPaid("killer"));
    // 100 at the start and 50 for killer, added once although pay() was called twice.
    EXPECT_EQ(gold.getMoney(kScoreGold), 150);

    // The payment is in the save with the gold: a restart pays nothing
    // more, but an achievement reached before and never paid is paid now.
    dropAll();
    // The test never calls save() itself, so the gold and the paid mark were stored by the calls
    // above.
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreGold), 150);
    EXPECT_TRUE(AchievementAwards::isPaid("killer"));
    EXPECT_FALSE(AchievementAwards::isPaid("assassin"));
    EXPECT_EQ(AchievementAwards::payReached(), 20);  // assassin (3) was passed by the 5 kills
    EXPECT_EQ(AchievementAwards::payReached(), 0);
    // Only assassin's 20 is added to the 150.
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreGold), 170);

    // A cleared save starts with nothing paid.
    UserData::shared().clear();
    EXPECT_FALSE(AchievementAwards::isPaid("killer"));
}

}  // namespace
