/*
 * Exercises the player's save: typed values under string keys, level progress, items, records,
 * profiles and recovery from damaged files. A typical test writes through ud(), calls save() if
 * the values must last, and then restart(), which destroys the singletons so that the next use
 * loads from disk. ScoreCounter keeps its amounts in the same store and is destroyed before it.
 * Loading has effects of its own: it counts a session, and a good main file refreshes the backup
 * savedata2.dat.
 */
#include "data/UserData.h"

#include "support/ScratchDir.h"
#include "data/ScoreCounter.h"
#include "documents/Container.h"
#include "engine/Log.h"
#include "framework/ValueConvert.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using eng::FileUtils;

// Every test starts the store afresh on an empty writable directory, as a
// new run of the game would.
class UserDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot_ = FileUtils::getInstance().getDataRoot();
        FileUtils::getInstance().setDataRoot(scratch.file("data"));
        oldSink_ = eng::setLogSink([](std::string_view) {});
        // Loads the store at once, so the data root and the log sink have to be set before it.
        restart();
    }
    void TearDown() override {
        ScoreCounter::destroy();
        UserData::destroy();
        eng::setLogSink(oldSink_);
        FileUtils::getInstance().setDataRoot(oldRoot_);
        // Cleared whatever the test did, since a hook left behind could stop the saves of later
        // tests.
        FileUtils::getInstance().setBeforeRenameHook({});
    }

    // Drops the store and the counter so the next use reads the files again.
    UserData& restart() {
        // Pointers and references to the old store are dead after this; callers go on with the
        // returned one.
        ScoreCounter::destroy();
        UserData::destroy();
        return UserData::shared();
    }

    ScratchDir scratch;
    // Asks for the store anew on each call instead of keeping a pointer, because restart()
    // replaces the object.
    UserData* ud() { return &UserData::shared(); }

private:
    std::string oldRoot_;
    eng::LogSink oldSink_;
};

TEST_F(UserDataTest, FirstRunReadsDefaultsAndCountsTheSession) {
    EXPECT_EQ(ud()->getSessionNumber(), 1);
    EXPECT_EQ(kxUserData::getInstance(), ud());
    EXPECT_EQ(ud()->get_str("anything"), "");
    EXPECT_EQ(ud()->get_str("anything", "dflt"), "dflt");
    EXPECT_EQ(ud()->get("anything", 7), 7);
    EXPECT_TRUE(ud()->get("anything", true));
    // The type of the default picks the type read; this value is above the largest 32-bit int, so
    // it would not survive a detour through int.
    EXPECT_EQ(ud()->get("anything", 4000000000u), 4000000000u);
    EXPECT_EQ(ud()->get("anything", 0.25f), 0.25f);
    EXPECT_EQ(ud()->level_getCountPassed(), 0);
    EXPECT_FALSE(ud()->level_isComplite(0));
    EXPECT_EQ(ud()->bonusitem_count("bomb"), 0);
    EXPECT_EQ(ud()->tower_upgradeLevel("cannon"), 0);
    EXPECT_EQ(ud()->records_total(), 0);
    EXPECT_EQ(ud()->version(), 1);
    EXPECT_EQ(ud()->lang_get(), "");
    EXPECT_FALSE(scratch.exists("savedata.dat"));  // nothing written before a save

    ASSERT_TRUE(ud()->save());
    EXPECT_EQ(ud()->version(), 2);
    // The file holds session 1 and loading adds one. The second restart finds the same 1 on disk
    // and so gives 2 again.
    EXPECT_EQ(restart().getSessionNumber(), 2);
    EXPECT_EQ(restart().getSessionNumber(), 2);  // counted, but not saved
}

TEST_F(UserDataTest, SaveCreatesTheWritableDirectory) {
    FileUtils::getInstance().setWritablePath(scratch.file("not/yet/there"));
    ASSERT_TRUE(restart().save());
    EXPECT_TRUE(scratch.exists("not/yet/there/savedata.dat"));
    ud()->write("x", 1);
    EXPECT_TRUE(ud()->save());
    // Loading a good main file is what writes the backup, hence the restart before savedata2.dat
    // is looked for.
    EXPECT_TRUE(restart().save());
    EXPECT_TRUE(scratch.exists("not/yet/there/savedata2.dat"));
    FileUtils::getInstance().setWritablePath(scratch.dir());
}

TEST_F(UserDataTest, LevelPassedIsAFrontier) {
    // The count moves only when the completed level equals it. With the count at 3, completing 5
    // marks level 5 and leaves 3; completing 3 gives 4; completing 3 once more changes nothing.
    ud()->level_setCountPassed(3);
    ud()->level_complite(5);
    EXPECT_TRUE(ud()->level_isComplite(5));
    // The raw keys are part of the save format: with a renamed key, values in existing saves would
    // no longer be found.
    EXPECT_EQ(ud()->get_str("level_5complite_"), "complite_yes");
    EXPECT_EQ(ud()->level_getCountPassed(), 3);
    ud()->level_complite(3);
    EXPECT_EQ(ud()->level_getCountPassed(), 4);
    EXPECT_EQ(ud()->get_str("level_passed"), "4");
    ud()->level_complite(3);  // again: the frontier has moved on
    EXPECT_EQ(ud()->level_getCountPassed(), 4);
    // Moves the count from 4 to 5 without marking level 4 as completed.
    EXPECT_EQ(ud()->level_incrementPassed(), 5);
    EXPECT_FALSE(ud()->level_isComplite(4));
    // The stored word decides, not the presence of the key.
    ud()->write("level_4complite_", std::string("complite_no"));
    EXPECT_FALSE(ud()->level_isComplite(4));
}

TEST_F(UserDataTest, BestScoreAndReplaysBeforeTheFirstWin) {
    ud()->level_incReplayCount(3, 0);
    ud()->level_setScoresByIndex(3, 0, 0);  // a loss freezes nothing
    EXPECT_EQ(ud()->level_getReplayCountBeforeWin(3, 0), 0);
    ud()->level_incReplayCount(3, 0);
    EXPECT_EQ(ud()->level_incReplayCount(3, 0), 3);

    // The first score above 0 copies the replay count, 3, into the replaybw key. Later the lower
    // score 1 leaves the best at 2, and a fourth replay followed by score 3 raises the best while
    // the copy stays 3.
    ud()->level_setScoresByIndex(3, 0, 2);
    EXPECT_EQ(ud()->get_str("level_3mode_0scores_"), "2");
    EXPECT_EQ(ud()->get_str("level_3mode_0replaybw_"), "3");
    ud()->level_setScoresByIndex(3, 0, 1);
    EXPECT_EQ(ud()->level_getScoresByIndex(3, 0), 2);
    ud()->level_incReplayCount(3, 0);
    ud()->level_setScoresByIndex(3, 0, 3);
    EXPECT_EQ(ud()->level_getScoresByIndex(3, 0), 3);
    EXPECT_EQ(ud()->level_getReplayCountBeforeWin(3, 0), 3);  // frozen at the first win
    EXPECT_EQ(ud()->get_str("level_3mode_0replay_"), "4");

    // Modes keep their own records.
    EXPECT_EQ(ud()->level_getScoresByIndex(3, 1), 0);
    // The smart count has a key of its own for each mode, so counting in mode 1 leaves mode 0 at
    // 0.
    EXPECT_EQ(ud()->level_incReplayCountSmart(3, 1), 1);
    EXPECT_EQ(ud()->get_str("level_3mode_1replay_smart"), "1");
    EXPECT_EQ(ud()->level_getReplayCountSmart(3, 0), 0);
    ud()->level_setLastLaunchMode(1);
    EXPECT_EQ(ud()->get_str("level_launchmode"), "1");
    EXPECT_EQ(ud()->level_getLastLaunchMode(), 1);
}

TEST_F(UserDataTest, BonusItemsNeverGoBelowZero) {
    EXPECT_EQ(ud()->bonusitem_add("bomb", 3), 3);
    // 3 - 5 is held at 0 and stored as 0, so the next add of 2 gives 2 and no debt is carried
    // over.
    EXPECT_EQ(ud()->bonusitem_sub("bomb", 5), 0);
    EXPECT_EQ(ud()->get_str("bonusitembomb"), "0");
    EXPECT_EQ(ud()->bonusitem_add("bomb", 2), 2);
    EXPECT_EQ(ud()->bonusitem_count("bomb"), 2);
    EXPECT_EQ(ud()->bonusitem_count("ice"), 0);
    ud()->tower_upgradeLevel("cannon", 3);
    EXPECT_EQ(ud()->get_str("tower_upgrade_levelcannon"), "3");
}

TEST_F(UserDataTest, RecordsKeepTheBestAndSumUpToTheFrontier) {
    // The total takes in the levels from 0 up to and including the count. With a count of 1 it is
    // 10 + 20 = 30, and level 2's 40 is left out.
    ud()->level_setCountPassed(1);
    EXPECT_EQ(ud()->records_setByLevel(0, 10), 10);
    EXPECT_EQ(ud()->records_setByLevel(1, 20), 20);
    EXPECT_EQ(ud()->records_setByLevel(2, 40), 40);  // beyond the frontier
    EXPECT_EQ(ud()->records_total(), 30);
    // A lower score is not stored, and the call returns the record that stands.
    EXPECT_EQ(ud()->records_setByLevel(1, 5), 20);
    EXPECT_EQ(ud()->get_str("levelsscores1"), "20");
    ud()->level_setCountPassed(2);
    // Setting a record also stores the total: with the count now 2, it is 11 + 20 + 40 = 71.
    ud()->records_setByLevel(0, 11);
    EXPECT_EQ(ud()->get_str("totalscores"), "71");
}

TEST_F(UserDataTest, ProfilesAndTheCommonArea) {
    int changes = 0;
    ud()->onChangeProfile.add(0, [&] { ++changes; });
    ud()->write("gold", 5);
    ud()->setProfile("anna");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ud()->get("gold", -1), -1);  // the profile starts empty
    ud()->write("gold", 70);
    ud()->commondata_write("shared", std::string("all"));
    ud()->commondata_write("flag", true);
    EXPECT_EQ(ud()->get("gold", 0), 70);
    // Common reads and writes go to the root whichever profile is in use. The reverse does not
    // hold: get_str("shared") in the profile does not fall back on the root.
    EXPECT_EQ(ud()->commondata_get("gold", 0), 5);
    EXPECT_EQ(ud()->commondata_get_str("shared"), "all");
    EXPECT_TRUE(ud()->commondata_get("flag", false));
    EXPECT_EQ(ud()->get_str("shared"), "");
    EXPECT_EQ(ud()->getProfile(), "anna");

    ASSERT_TRUE(ud()->save());
    // The unnamed profile's values lie directly under root, next to the common ones, while a named
    // profile is an element under root with its own values inside. That is why a profile name has
    // to be a valid element name.
    const pugi::xml_node root = ud()->document().child("root");
    EXPECT_STREQ(root.child("gold").attribute("value").value(), "5");
    EXPECT_STREQ(root.child("anna").child("gold").attribute("value").value(), "70");
    EXPECT_STREQ(root.child("shared").attribute("value").value(), "all");

    ud()->setProfile("");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(ud()->get("gold", 0), 5);
    // The restarted store begins with the unnamed profile, so this reads the root's 5 and not
    // anna's 70.
    EXPECT_EQ(restart().get("gold", 0), 5);
}

TEST_F(UserDataTest, KeysThatCannotBeElementsAreNotWritten) {
    // Each key becomes an XML element name, which cannot contain a space, start with a digit or be
    // empty. Such a write is dropped, since one bad name would make the whole file unreadable.
    ud()->write("good_key", 1);
    ud()->write("two words", 1);
    ud()->write("1st", 1);
    ud()->write("", 1);
    // This profile name cannot be an element either, so the 2 written under it is lost and
    // good_key keeps its 1.
    ud()->setProfile("player one");
    ud()->write("good_key", 2);
    ud()->setProfile("");
    ASSERT_TRUE(ud()->save());
    UserData& back = restart();
    EXPECT_EQ(back.get("good_key", 0), 1);  // the save is still readable
    EXPECT_EQ(back.get("two words", 0), 0);
}

TEST_F(UserDataTest, ValuesReadBackEqualAfterSaving) {
    // Holds the characters that XML has to escape and a control character that XML 1.0 does not
    // allow as such. The space after \x01 matters: without it the d of "done" would be read as
    // part of the hex escape.
    const std::string awkward = "<tag attr=\"x\"> & 'quotes' \x01 done";
    ud()->write("text", awkward);
    ud()->write("yes", true);
    ud()->write("no", false);
    ud()->write("neg", -12);
    ud()->write("big", 4000000000u);
    // Compared for exact equality after the load, so the stored text needs enough digits to give
    // back the very same float.
    ud()->write("ratio", 0.1234567f);
    ud()->write("tiny", 1e-20f);
    ud()->lang_set("de");
    ASSERT_TRUE(ud()->save());
    UserData& back = restart();
    EXPECT_EQ(back.get_str("text"), awkward);
    // A bool is stored as a word, and get() with a bool default turns it back.
    EXPECT_EQ(back.get_str("yes"), "yes");
    EXPECT_TRUE(back.get("yes", false));
    EXPECT_FALSE(back.get("no", true));
    EXPECT_EQ(back.get("neg", 0), -12);
    EXPECT_EQ(back.get("big", 0u), 4000000000u);
    EXPECT_EQ(back.get("ratio", 0.f), 0.1234567f);
    EXPECT_EQ(back.get("tiny", 0.f), 1e-20f);
    EXPECT_EQ(back.lang_get(), "de");
    EXPECT_EQ(back.get("text", 5), 0);  // not a number: the parser's 0
}

// A save with a few values, written and then damaged by `damage`; the store
// must come back with the backup's values and repair the main file.
class BackupRecoveryTest : public UserDataTest {
protected:
    // Leaves a good main file and a good backup on disk and no store in memory, so that a test can
    // damage the files before the next shared() loads them.
    void saveProgress() {
        ud()->level_setCountPassed(7);
        ud()->bonusitem_add("bomb", 4);
        ASSERT_TRUE(ud()->save());
        restart();  // reading a good main save refreshes the backup
        ASSERT_TRUE(scratch.exists("savedata2.dat"));
        // Keeps the exact bytes, so that expectRecovered can tell an untouched backup from one
        // written again with equal values.
        backup_ = scratch.read("savedata2.dat");
        ScoreCounter::destroy();
        UserData::destroy();
    }
    // The first shared() here does the recovery. The backup is compared before save() and
    // restart(), because loading the repaired main file refreshes it.
    void expectRecovered() {
        UserData& back = UserData::shared();
        EXPECT_EQ(back.level_getCountPassed(), 7);
        EXPECT_EQ(back.bonusitem_count("bomb"), 4);
        EXPECT_EQ(scratch.read("savedata2.dat"), backup_);  // a bad main never replaces the backup
        ASSERT_TRUE(back.save());
        EXPECT_EQ(restart().level_getCountPassed(), 7);  // the main file is good again
        // Position 0 means that the entry's text starts with the root element, so the main file is
        // again a readable container and not just present.
        EXPECT_EQ(toStr(readFromFile(scratch.file("savedata.dat"), "savedata.xml")).find("<root>"), 0u);
    }
    std::string backup_;
};

TEST_F(BackupRecoveryTest, TruncatedMainSave) {
    saveProgress();
    const std::string main = scratch.read("savedata.dat");
    // Cuts the file by one byte, to half, to six bytes and to nothing; a main file of 400 bytes
    // would be tried at 399, 200, 6 and 0.
    for (size_t keep : {main.size() - 1, main.size() / 2, size_t(6), size_t(0)}) {
        scratch.put("savedata.dat", main.substr(0, keep));
        // The previous round ended by loading a good main file, which refreshed the backup; the
        // original bytes go back so that the comparison with backup_ holds in each round.
        scratch.put("savedata2.dat", backup_);
        expectRecovered();
        ScoreCounter::destroy();
        UserData::destroy();
    }
}

TEST_F(BackupRecoveryTest, GarbledMainSave) {
    saveProgress();
    std::string main = scratch.read("savedata.dat");
    // XOR with a non-zero value changes each of these 12 bytes and leaves the length alone, so the
    // damage has to be found in the content and not by the size.
    for (size_t i = main.size() / 3; i < main.size() / 3 + 12; ++i) main[i] = char(main[i] ^ 0x5c);
    scratch.put("savedata.dat", main);
    expectRecovered();
}

TEST_F(BackupRecoveryTest, MissingMainSave) {
    saveProgress();
    std::filesystem::remove(scratch.file("savedata.dat"));
    expectRecovered();
}

TEST_F(BackupRecoveryTest, BothDamagedStartsFresh) {
    saveProgress();
    scratch.put("savedata.dat", "garbage");
    // With neither file usable the store starts as on a first run: no progress, and session number
    // 1.
    scratch.put("savedata2.dat", std::string(3, '\0'));
    EXPECT_EQ(UserData::shared().level_getCountPassed(), 0);
    EXPECT_EQ(UserData::shared().getSessionNumber(), 1);
}

TEST_F(UserDataTest, InterruptedSaveKeepsThePreviousSave) {
    ud()->level_setCountPassed(2);
    ASSERT_TRUE(ud()->save());
    ud()->level_setCountPassed(9);
    // Returning false stops the save just before the new file takes the old one's name, as if the
    // process had ended there. The 9 never reaches savedata.dat, and the restart finds the 2.
    FileUtils::getInstance().setBeforeRenameHook([](const std::string&) { return false; });
    EXPECT_FALSE(ud()->save());
    FileUtils::getInstance().setBeforeRenameHook({});
    EXPECT_EQ(restart().level_getCountPassed(), 2);
}

TEST_F(UserDataTest, ClearStartsFromEmptyProgress) {
    ud()->level_setCountPassed(4);
    ScoreCounter::shared().setMoney(kScoreGold, 90, true);
    ScoreCounter::shared().setMoney(kScoreStars, 12, false);
    ud()->clear();
    EXPECT_EQ(ud()->level_getCountPassed(), 0);
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreGold), 0);
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreStars), 12);  // not among the reset kinds
    ASSERT_TRUE(ud()->save());
    EXPECT_EQ(restart().level_getCountPassed(), 0);
    // After a save and a reload the gold is still 0, so clear() reached the stored amount and not
    // only the counter in memory.
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreGold), 0);
}

// The save written by one process, read by another: the parent re-runs this
// test binary with PALISADE_CHILD_SAVE_DIR set, and the child writes what it
// loaded to PALISADE_CHILD_OUT.
TEST_F(UserDataTest, SaveReadBackInANewProcess) {
    ud()->setProfile("anna");
    ud()->level_complite(0);
    ud()->level_setScoresByIndex(0, 1, 3);
    ud()->setProfile("");
    ud()->write("text", std::string("a<b & \"c\""));
    ud()->write("ratio", 2.5f);
    ASSERT_TRUE(ud()->save());
    // Has to come after save(): the file keeps the old number and the child's load adds one, while
    // the document in memory is raised here by hand so that the two texts match.
    ud()->write("session_number", ud()->getSessionNumber() + 1);  // the child's own start
    const std::string expected = documentText(ud()->document());

    const std::string out = scratch.file("child.txt");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("PALISADE_CHILD_SAVE_DIR", scratch.dir().c_str(), 1);
        setenv("PALISADE_CHILD_OUT", out.c_str(), 1);
        // On success execl does not return. If it fails, _exit ends the child at once with 99,
        // without running the parent's remaining tests or clean-up a second time.
        execl("/proc/self/exe", "tests_data", "--gtest_filter=UserDataChild.DumpSave", (char*)nullptr);
        _exit(99);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // Exit status 0 is not enough, since a skipped DumpSave exits with 0 as well; the text shows
    // that the child really loaded the save.
    EXPECT_EQ(scratch.read("child.txt"), expected);
}

// A plain TEST, because the fixture would start the store on an empty directory of its own instead
// of the parent's.
TEST(UserDataChild, DumpSave) {
    const char* dir = std::getenv("PALISADE_CHILD_SAVE_DIR");
    const char* out = std::getenv("PALISADE_CHILD_OUT");
    if (!dir || !out) GTEST_SKIP() << "runs only as the child of SaveReadBackInANewProcess";
    // The path must be set before the first shared(), which loads from it. The unnamed stream
    // below closes at the end of its statement, so the file is complete when the process ends.
    FileUtils::getInstance().setWritablePath(dir);
    std::ofstream(out, std::ios::binary) << documentText(UserData::shared().document());
}

}  // namespace

// Each profile keeps its own amounts and progress; the one chosen last is
// the one in use after a restart, and its gold is read again.
TEST_F(UserDataTest, ProfilesKeepTheirOwnGoldAndProgressOverARestart) {
    ScoreCounter::shared().addMoney(kScoreGold, 100, true);
    ud()->level_complite(0);
    ASSERT_TRUE(ud()->switchProfile("anna"));
    // A new profile starts without gold or progress; the 100 and the completed level 0 stay behind
    // in the unnamed profile and are found again further down.
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreGold), 0);
    EXPECT_EQ(ud()->level_getCountPassed(), 0);
    ScoreCounter::shared().addMoney(kScoreGold, 250, true);
    ScoreCounter::shared().addMoney(kScoreFuel, 7, true);
    ASSERT_TRUE(ud()->save());

    UserData& again = restart();
    // A restart alone begins with the unnamed profile; this call picks the one recorded as
    // "current", and the counter then reads that profile's amounts.
    again.restoreProfile();
    EXPECT_EQ(again.getProfile(), "anna");
    EXPECT_EQ(again.version(), 2);
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreGold), 250);
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreFuel), 7);
    ASSERT_TRUE(again.switchProfile(""));
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreGold), 100);
    // Anna's 7 must not stay in the counter after the switch; the unnamed profile never had fuel.
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreFuel), 0);
    EXPECT_EQ(again.level_getCountPassed(), 1);
    // A damaged amount inside a profile is found like one on the root.
    std::string reason;
    EXPECT_TRUE(ScoreCounter::storedAmountsIntact(again.document(), reason)) << reason;
    pugi::xml_document copy;
    // Works on a deep copy, so the damage never touches the live store.
    copy.reset(again.document());
    copy.child("root").child("anna").child("scores_R1").attribute("value").set_value("12345");
    EXPECT_FALSE(ScoreCounter::storedAmountsIntact(copy, reason));
}

TEST_F(UserDataTest, AProfileNameASaveCannotHoldIsRefused) {
    // Two kinds of names are refused: those that cannot be an element name ("2nd", "a b", "<x>")
    // and those the root already uses for its own values, where a profile's element would clash
    // with them.
    for (const char* name : {"2nd", "a b", "version", "current", "session_number", "<x>"}) {
        EXPECT_FALSE(ud()->switchProfile(name)) << name;
        EXPECT_EQ(ud()->getProfile(), "") << name;
    }
    // A damaged "current" at start leaves profile 1 in use.
    ud()->commondata_write("current", std::string("9lives"));
    // "9lives" starts with a digit, so the stored name is held to the same rule as one given to
    // switchProfile.
    ud()->restoreProfile();
    EXPECT_EQ(ud()->getProfile(), "");
}

// Clearing starts over the profile in use only: the other profiles, the
// common values and the player's settings stay.
TEST_F(UserDataTest, ClearDropsOnlyTheProfileInUse) {
    ud()->level_complite(0);
    ud()->write("music_enabled", false);
    ASSERT_TRUE(ud()->switchProfile("profile2"));
    ud()->level_complite(0);
    ud()->level_complite(1);
    ScoreCounter::shared().addMoney(kScoreGold, 40, true);
    ud()->write("sound_enabled", false);
    ud()->clear();
    EXPECT_EQ(ud()->level_getCountPassed(), 0);
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreGold), 0);
    EXPECT_FALSE(ud()->get("sound_enabled", true));
    EXPECT_EQ(ud()->commondata_get_str("current"), "profile2");
    ASSERT_TRUE(ud()->switchProfile(""));
    EXPECT_EQ(ud()->level_getCountPassed(), 1);
    // The unnamed profile shares the root with common values and with the other profiles'
    // elements, so clearing it must pick out its own progress instead of emptying the root.
    ud()->clear();
    EXPECT_EQ(ud()->level_getCountPassed(), 0);
    EXPECT_FALSE(ud()->get("music_enabled", true));
    EXPECT_EQ(ud()->getSessionNumber(), 1);
    EXPECT_TRUE(ud()->document().child("root").child("profile2")) << "another profile was dropped";
}

// The tables above the store hear of dropped progress through its lists: the
// dropping ones while the old progress is still there, the reloading ones
// in id order once the fresh progress is in place, on a clear and on a
// profile switch alike.
TEST_F(UserDataTest, ProgressListenersHearADropBeforeAndAReloadAfterInIdOrder) {
    std::vector<std::string> heard;
    // The lists are static and the callbacks refer to the local heard, so they must be gone before
    // it is. Being declared after heard, leave is destroyed first, also when an ASSERT returns
    // early.
    struct Leave {
        ~Leave() {
            UserData::ProgressDropping.remove(900);
            UserData::ProgressReloaded.remove(901);
            UserData::ProgressReloaded.remove(902);
        }
    } leave;
    ud()->level_complite(0);
    UserData::ProgressDropping.add(900, [&] { heard.push_back("drop:" + toStr(ud()->level_getCountPassed())); });
    // Added before 901 on purpose: the order heard follows the ids, not the order of adding. The
    // number in each entry is the count of passed levels at the moment of the call.
    UserData::ProgressReloaded.add(902, [&] { heard.push_back("second:" + toStr(ud()->level_getCountPassed())); });
    UserData::ProgressReloaded.add(901, [&] { heard.push_back("first:" + toStr(ud()->level_getCountPassed())); });

    ud()->clear();
    EXPECT_EQ(heard, (std::vector<std::string>{"drop:1", "first:0", "second:0"}));

    heard.clear();
    // The clear left the count at 0; completing level 0 brings it back to 1, so old and fresh
    // progress differ again for the switch.
    ud()->level_complite(0);
    ASSERT_TRUE(ud()->switchProfile("anna"));
    EXPECT_EQ(heard, (std::vector<std::string>{"drop:1", "first:0", "second:0"}));
}
