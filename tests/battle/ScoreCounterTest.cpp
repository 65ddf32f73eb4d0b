/*
 * Checks how the score counter changes amounts, tells its listeners, and stores amounts enciphered
 * in the user data. Both the counter and the user data are process-wide singletons, so the fixture
 * points the data root at a scratch directory and builds them anew for each test. Tests of loading
 * destroy both, prepare or keep the save, and let the next call of shared() read it. Amounts
 * changed without the store flag stay in memory only.
 */
#include "data/ScoreCounter.h"

#include "support/ScratchDir.h"
#include "documents/DocumentLoader.h"
#include "data/UserData.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::FileUtils;

class ScoreCounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot_ = FileUtils::getInstance().getDataRoot();
        // The root must be in place before restart() creates the singletons, so that they start
        // from the scratch directory.
        FileUtils::getInstance().setDataRoot(scratch.file("data"));
        oldSink_ = eng::setLogSink([](std::string_view) {});
        restart();
    }
    void TearDown() override {
        // The singletons go before the old root returns, so none made for this test lives on into
        // the next one.
        ScoreCounter::destroy();
        UserData::destroy();
        eng::setLogSink(oldSink_);
        FileUtils::getInstance().setDataRoot(oldRoot_);
    }

    // A new run: the store and the counter read the save again.
    ScoreCounter& restart() {
        // Both have to go: a surviving UserData would answer from memory and the file would not be
        // tested. References taken from shared() earlier must not be used after this.
        ScoreCounter::destroy();
        UserData::destroy();
        return ScoreCounter::shared();
    }

    ScratchDir scratch;
    ScoreCounter& counter() { return ScoreCounter::shared(); }
    UserData& user() { return UserData::shared(); }

private:
    std::string oldRoot_;
    eng::LogSink oldSink_;
};

TEST_F(ScoreCounterTest, ChangesNotifyAndStoreOnlyWhenAsked) {
    std::vector<int> heard;
    counter().observer(kScoreLives).add(0, [&](int v) { heard.push_back(v); });
    counter().setMoney(kScoreLives, 12, false);
    // Drops what the first setMoney reported, so the next check sees the change to 30 alone.
    heard.clear();
    counter().setMoney(kScoreLives, 30, false);
    EXPECT_EQ(heard, std::vector<int>{30});
    EXPECT_EQ(counter().getMoney(kScoreLives), 30);
    EXPECT_EQ(user().get_str("scores_L2"), "");
    EXPECT_FALSE(scratch.exists("savedata.dat"));

    counter().addMoney(kScoreLives, 0, false);  // a change of 0 still notifies
    EXPECT_EQ(heard, (std::vector<int>{30, 30}));

    counter().addMoney(kScoreBattleMoney, 20, false);
    // 0 + 20 - 50 gives -30: the counter does not stop at zero.
    counter().subMoney(kScoreBattleMoney, 50, false);
    EXPECT_EQ(counter().getMoney(kScoreBattleMoney), -30);
    EXPECT_EQ(counter().getMoney(kScoreStars), 0);  // never set
}

TEST_F(ScoreCounterTest, AmountsAreStoredOnlyEnciphered) {
    counter().addMoney(kScoreGold, 500, true);
    const std::string left = user().get_str("scores_L1"), right = user().get_str("scores_R1");
    ASSERT_FALSE(left.empty());
    ASSERT_FALSE(right.empty());
    // The two stored words are decimal text. stoul throws on an empty string, hence the assertions
    // before it.
    const XteaWord words{uint32_t(std::stoul(left)), uint32_t(std::stoul(right))};
    EXPECT_NE(words, (XteaWord{500, 1}));
    // The same amount always enciphers alike; another amount differently.
    counter().addMoney(kScoreStars, 500, true);
    // Equal words for gold and stars show that the kind of score does not enter the cipher. Going
    // from 500 to 501 is enough to change the left word.
    EXPECT_EQ(user().get_str("scores_L5"), left);
    EXPECT_EQ(user().get_str("scores_R5"), right);
    counter().addMoney(kScoreStars, 1, true);
    EXPECT_NE(user().get_str("scores_L5"), left);
    // Nowhere in the save is the plain amount.
    const std::string text = documentText(user().document());
    EXPECT_EQ(text.find("\"500\""), std::string::npos);
    EXPECT_EQ(user().version(), 2);

    // Nothing is left in memory after the restart, so 500 can only come from deciphering the
    // stored pair.
    EXPECT_EQ(restart().getMoney(kScoreGold), 500);
}

TEST_F(ScoreCounterTest, AmountsOfZeroOrLessAreNotLoaded) {
    std::vector<int> heard;
    counter().setMoney(kScoreFuel, -4, true);
    counter().setMoney(kScoreTime, 0, true);
    counter().setMoney(kScoreStars, 9, true);
    ScoreCounter::destroy();
    UserData::destroy();
    // Garbage words decipher to some number; a missing pair deciphers to 0.
    user().write("scores_L6", std::string("not a number"));
    ScoreCounter& c = ScoreCounter::shared();
    EXPECT_EQ(c.getMoney(kScoreFuel), 0);
    EXPECT_EQ(c.getMoney(kScoreTime), 0);
    EXPECT_EQ(c.getMoney(kScoreStars), 9);
    EXPECT_EQ(c.getMoney(kScoreLives), 0);
}

// A listener may change the list while it is being called. One removed in the middle of a
// notification is not called any more, and one added is called from the next notification on.
TEST_F(ScoreCounterTest, SubscriberChangesDuringANotification) {
    std::vector<int> calls;
    ScoreCounter::Listeners& gold = counter().observer(kScoreGold);
    gold.add(1, [&](int) {
        calls.push_back(1);
        gold.remove(5);
        gold.add(3, [&](int) { calls.push_back(3); });
    });
    gold.add(5, [&](int) { calls.push_back(5); });
    counter().addMoney(kScoreGold, 1, false);
    EXPECT_EQ(calls, std::vector<int>{1});
    calls.clear();
    // Listener 1 now removes an id that is gone and adds id 3 a second time; neither does harm,
    // and 3 is still called just once.
    counter().addMoney(kScoreGold, 1, false);
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST_F(ScoreCounterTest, OldFormatSaveMigratesOnFirstLoad) {
    // Destroyed before the old save is put in place, so that the next shared() reads that file and
    // not a document still in memory.
    ScoreCounter::destroy();
    UserData::destroy();
    // Read as it stands: the fixture lies outside the game's folders.
    auto old = std::make_shared<pugi::xml_document>();
    old->load_file((std::string(PALISADE_FIXTURES) + "/data/savedata_v1.xml").c_str());
    // The result of load_file is not looked at, so a missing or unreadable fixture shows up here.
    ASSERT_TRUE(old->child("root"));
    ASSERT_TRUE(saveDoc(scratch.file("savedata.dat"), "savedata.xml", *old));

    ScoreCounter& c = ScoreCounter::shared();
    EXPECT_EQ(c.getMoney(kScoreGold), 500);
    EXPECT_EQ(c.getMoney(kScoreFuel), 12);         // read in the old form too, after the first migration saved
    EXPECT_EQ(c.getMoney(kScoreBattleMoney), 0);   // -5 is not loaded
    EXPECT_EQ(user().version(), 2);
    EXPECT_FALSE(user().get_str("scores_L1").empty());
    EXPECT_FALSE(user().get_str("scores_R3").empty());
    EXPECT_EQ(user().level_getCountPassed(), 2);  // the rest of the save is kept

    // The migrated file loads in the new form.
    ScoreCounter& again = restart();
    // A second load must take the enciphered words as such and not migrate them again, or the
    // amounts would change.
    EXPECT_EQ(again.getMoney(kScoreGold), 500);
    EXPECT_EQ(again.getMoney(kScoreFuel), 12);
}

}  // namespace
