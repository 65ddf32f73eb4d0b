// The quest tree on the fixture of tests/fixtures/quests: which quests open
// when, what each task kind counts, and awards given all together or not
// at all.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/DataRootSwap.h"
#include "support/ScratchDir.h"
#include "app/GameTypes.h"
#include "data/ScoreCounter.h"
#include "data/UserData.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/xmlLoader.h"
#include "inventory/GearsBase.h"
#include "inventory/InventoryGear.h"
#include "inventory/TowerEquipment.h"
#include "services/WallClock.h"
#include "quests/QuestAward.h"
#include "quests/QuestManager.h"
#include "quests/QuestTaskGear.h"

namespace {

// A constant time keeps the quests independent of the machine's clock.
class FixedClock : public WallClock {
public:
    bool now(int64_t& seconds) const override {
        seconds = 1700000000;
        return true;
    }
};

// Every test gets new singletons over the quest fixture. They are dropped before the test as well
// as after it, so state left by other tests in the same process cannot get in.
class QuestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldSink_ = eng::setLogSink([](std::string_view) {});
        // The data root is switched before any singleton is used, because they are built on first
        // use and must find the fixture's files then.
        dataRoot_.enter(std::string(PALISADE_FIXTURES) + "/quests");
        xmlLoader::macros::clear();
        WallClock::install(&clock_);
        drop();
        registerGameTypes();
    }
    // Singletons go first, while the clock and the data root they may rely on are still in place.
    // The clock is uninstalled before clock_ is destroyed, and the old sink is put back last so
    // that teardown stays quiet.
    void TearDown() override {
        drop();
        eng::Director::getInstance().reset();
        WallClock::install(nullptr);
        dataRoot_.leave();
        eng::setLogSink(oldSink_);
    }
    static void drop() {
        QuestManager::destroy();
        TowerEquipment::destroy();
        InventoryGear::destroy();
        GearsBase::destroy();
        ScoreCounter::destroy();
        UserData::destroy();
    }
    static QuestManager& manager() { return QuestManager::shared(); }
    static std::vector<std::string> active() {
        std::vector<QuestManager::QuestPtr> quests;
        manager().getActiveQuests(quests);
        std::vector<std::string> names;
        for (const auto& quest : quests) names.push_back(quest->getName());
        return names;
    }
    static bool isActive(const std::string& name) {
        const auto names = active();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // Dereferences the lookup directly, so it is only for quests known to be present. Awarded
    // quests are looked up through manager().getQuest(), which then gives null.
    static Quest& quest(const std::string& name) { return *manager().getQuest(name); }
    static void setCounter(int value) { UserData::shared().write("questlumberjackcounter", value); }
    static int gold() { return ScoreCounter::shared().getMoney(kScoreGold); }

    ScratchDir scratch_;
    FixedClock clock_;

private:
    eng::LogSink oldSink_;
    DataRootSwap dataRoot_;
};

TEST_F(QuestsTest, QuestsOpenAfterTheirPrerequisitesAreAwardedAndTheirLevel) {
    int rebuilds = 0;
    // Added after manager() has built the tree, so the first build is not counted. The total of 3
    // at the end matches the three dispatch() calls.
    manager().observer.add(1, [&] { ++rebuilds; });
    EXPECT_TRUE(isActive("a"));
    EXPECT_TRUE(isActive("c"));  // "ghost" does not exist, so it holds nothing back
    EXPECT_FALSE(isActive("b"));
    EXPECT_FALSE(isActive("d"));

    // Complete is not enough: b waits for a's award.
    setCounter(2);
    EXPECT_TRUE(quest("a").isComplite());
    manager().dispatch();
    EXPECT_FALSE(isActive("b"));
    // The award alone does not open b; the dispatch() after it does.
    ASSERT_TRUE(quest("a").award());
    EXPECT_EQ(gold(), 20);  // amounts are doubled
    manager().dispatch();
    EXPECT_TRUE(isActive("b"));
    EXPECT_FALSE(manager().getQuest("a"));  // awarded quests leave

    // Quest d is held back by the number of passed levels and opens once that reaches 2.
    UserData::shared().level_setCountPassed(2);
    manager().dispatch();
    EXPECT_TRUE(isActive("d"));
    EXPECT_EQ(rebuilds, 3);
}

TEST_F(QuestsTest, CompletionIsStoredOnceWithTheLevelItHappenedOn) {
    UserData& user = UserData::shared();
    user.level_setCountPassed(1);
    setCounter(5);
    EXPECT_TRUE(quest("a").isComplite());
    // Progress is not capped at the target: a counter of 5 is reported as 5 although 2 is enough.
    EXPECT_EQ(quest("a").getProgressComplite(), 5);
    EXPECT_EQ(quest("a").getProgressNeccessary(), 2);
    // isComplite() does more than answer: on first success it stores a mark and the count of
    // passed levels, under keys that end in the quest's name. Here that count is 1, and the later
    // call at 4 leaves it alone.
    EXPECT_EQ(user.get("questcompliteda", 0), 1);
    EXPECT_EQ(user.get("questcompliteonlevela", 0), 1);
    user.level_setCountPassed(4);
    EXPECT_TRUE(quest("a").isComplite());
    EXPECT_EQ(user.get("questcompliteonlevela", 0), 1);
    // A quest not yet opened is not complete, whatever its tasks say.
    setCounter(9);
    EXPECT_FALSE(quest("b").isComplite());
    // A quest without a file has nothing to do and nothing to give.
    EXPECT_TRUE(quest("broken").isComplite());
    EXPECT_EQ(quest("broken").getAwardsCount(), 0u);
    // Elements of unknown or wrong kinds are skipped.
    EXPECT_EQ(quest("stars").getTasksCount(), 1u);
    EXPECT_EQ(quest("stars").getAwardsCount(), 0u);
}

TEST_F(QuestsTest, EquipmentNeedsEveryKindOnEveryTower) {
    InventoryGear& inventory = InventoryGear::shared();
    TowerEquipment& equipment = TowerEquipment::shared();
    auto progress = [] {
        // Called for its side effect: it refreshes the progress figures that the next line reads.
        quest("kit").isComplite();
        return std::make_pair(quest("kit").getProgressComplite(), quest("kit").getProgressNeccessary());
    };
    // Two kinds on two towers make four pairs to fill.
    EXPECT_EQ(progress(), std::make_pair(0, 4));
    ASSERT_TRUE(equipment.add("arrow", inventory.add("power", 1)));
    EXPECT_EQ(progress(), std::make_pair(0, 4));  // below the level asked for
    // This one and the rate gear on "arrow" each fill a pair, while the "ice" gear adds nothing,
    // which gives 2 of 4.
    ASSERT_TRUE(equipment.add("cannon", inventory.add("power", 3)));
    ASSERT_TRUE(equipment.add("arrow", inventory.add("rate", 1)));
    ASSERT_TRUE(equipment.add("ice", inventory.add("rate", 5)));  // not a tower of the task
    EXPECT_EQ(progress(), std::make_pair(2, 4));
    ASSERT_TRUE(equipment.add("cannon", inventory.add("rate", 4)));
    EXPECT_EQ(progress(), std::make_pair(3, 4));
    // The pair still open is power on "arrow", where the gear of level 1 is too low.
    EXPECT_FALSE(quest("kit").isComplite());
}

TEST_F(QuestsTest, GearTasksCountFromTheirLevelUpAndStartFromZero) {
    UserData& user = UserData::shared();
    // Counted before the quest opened: cleared when it opens.
    user.write("QuestTaskGearUpgradepower4", 7);
    // The first call builds the quest tree, and opening the quest clears its counters. The default
    // of -1 in the next check tells a stored 0 from a missing key.
    manager();
    EXPECT_EQ(user.get("QuestTaskGearUpgradepower4", -1), 0);

    QuestTaskGear::count("upgrade", "power", 2);  // below level 3
    QuestTaskGear::count("upgrade", "rate", 5);   // another kind
    QuestTaskGear::count("find", "power", 4);     // found, not merged
    EXPECT_FALSE(quest("smith").isComplite());
    QuestTaskGear::count("upgrade", "power", 3);
    QuestTaskGear::count("upgrade", "power", 9);
    EXPECT_TRUE(quest("smith").isComplite());
    // Each level has a counter of its own, so the merge to level 9 does not show up under level 3.
    EXPECT_EQ(user.get("QuestTaskGearUpgradepower3", 0), 1);
    EXPECT_EQ(QuestTaskGear::counterKey("upgrade", "power", 0), "QuestTaskGearUpgradepower");
    // Level 0 leaves the digit out of the key, and a level above 9 has no key at all, so an empty
    // string comes back.
    EXPECT_EQ(QuestTaskGear::counterKey("find", "power", 10), "");
    // A level above 9 is never reached, even when nothing is asked.
    EXPECT_FALSE(quest("far").isComplite());
}

TEST_F(QuestsTest, LevelsAndUpgradesAreReadFromTheProgress) {
    UserData& user = UserData::shared();
    user.level_setCountPassed(3);
    user.level_setScoresByIndex(0, 0, 3);
    user.level_setScoresByIndex(1, 1, 3);  // hard mode does not count
    user.level_setScoresByIndex(2, 0, 2);
    user.level_setScoresByIndex(5, 0, 3);  // beyond the passed levels
    EXPECT_FALSE(quest("stars").isComplite());
    // Only level 0 counts: level 1 has its stars in hard mode, level 2 has just two, and level 5
    // lies beyond the three passed. Raising level 2 to three stars gives the second one needed.
    EXPECT_EQ(quest("stars").getProgressComplite(), 1);
    user.level_setScoresByIndex(2, 0, 3);
    EXPECT_TRUE(quest("stars").isComplite());

    // The tower's name completes the key. An upgrade level of 2 falls short and 3 is enough.
    user.write("towermaxupgradecannon", 2);
    EXPECT_FALSE(quest("upgrade").isComplite());
    user.write("towermaxupgradecannon", 3);
    EXPECT_TRUE(quest("upgrade").isComplite());
}

TEST_F(QuestsTest, AwardsComeTogetherOrNotAtAll) {
    InventoryGear& inventory = InventoryGear::shared();
    TowerEquipment& equipment = TowerEquipment::shared();
    for (const char* tower : {"arrow", "cannon"}) {
        // Level 2 is enough for both kinds, so these four gears fill all four pairs of the task.
        ASSERT_TRUE(equipment.add(tower, inventory.add("power", 2)));
        ASSERT_TRUE(equipment.add(tower, inventory.add("rate", 2)));
    }
    ASSERT_TRUE(quest("kit").isComplite());
    // Fills every free slot. No filler is called "rate" and the equipped rate gears are of level
    // 2, so a rate gear of level 1 found later can only be the award.
    for (int i = 1; inventory.isFreeSpace(); ++i) inventory.add("junk" + std::to_string(i), 1);

    // No room for the gear: neither the gear nor the gold, and no mark.
    EXPECT_FALSE(quest("kit").award());
    EXPECT_FALSE(inventory.isExistEqual("rate", 1));
    EXPECT_EQ(gold(), 0);
    EXPECT_FALSE(quest("kit").isAwardRecieved());
    // The refusal must leave no stored mark either, or the award could not be claimed once there
    // is room.
    EXPECT_EQ(UserData::shared().get("questawardrecievedkit", 0), 0);

    // One more slot is all the award's gear needs, and the same call then pays the gold too.
    inventory.capacityAdd(1);
    EXPECT_TRUE(quest("kit").award());
    EXPECT_TRUE(inventory.isExistEqual("rate", 1));
    EXPECT_EQ(gold(), 100);
    EXPECT_TRUE(quest("kit").award());  // once given, given
    EXPECT_EQ(gold(), 100);
    // An incomplete quest gives nothing.
    EXPECT_FALSE(quest("c").award());
}

TEST_F(QuestsTest, SilverIsDoubledBattleMoney) {
    pugi::xml_document doc;
    doc.load_string(R"(<award type="award" silver="50"/>)");
    auto award = QuestAward::create();
    // The award is loaded straight from the element, without a quest or the manager. The 50 in the
    // file becomes 100.
    award->load(doc.document_element());
    EXPECT_EQ(award->getValue(), 100);
    EXPECT_EQ(award->getAwardType(), QuestAward::kSilver);
    ASSERT_TRUE(award->apply());
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreBattleMoney), 100);
    EXPECT_EQ(gold(), 0);

    // Crystals and gold are one currency; macros are expanded first.
    xmlLoader::macros::set("bonus", "7");
    // The macro has to be set before load(), which expands it to 7. The value is then (3 + 7) * 2
    // = 20, and it replaces the 100 loaded before instead of adding to it.
    doc.load_string(R"(<award type="award" crystal="3" gold="##bonus##"/>)");
    award->load(doc.document_element());
    EXPECT_EQ(award->getValue(), 20);
    EXPECT_EQ(award->getAwardType(), QuestAward::kGold);
}

TEST_F(QuestsTest, ClearingTheProgressBringsTheQuestsBack) {
    setCounter(2);
    // award() checks completion itself, so no isComplite() call is needed first.
    ASSERT_TRUE(quest("a").award());
    manager().dispatch();
    EXPECT_FALSE(manager().getQuest("a"));
    // No dispatch() follows: clearing the progress is enough to bring the quest back. The counter
    // is wiped as well, so the quest is open again but not complete.
    UserData::shared().clear();
    EXPECT_TRUE(manager().getQuest("a"));
    EXPECT_TRUE(isActive("a"));
    EXPECT_FALSE(quest("a").isComplite());
}

}  // namespace
