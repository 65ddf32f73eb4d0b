// Saves that cannot be trusted as they stand, saves that cannot be written,
// and what the store says about each: a save that parses but is wrong
// never replaces the good backup, a failed save is reported and retried,
// and a save killed before its rename leaves nothing behind for long.
#include "data/UserData.h"

#include "support/ScratchDir.h"
#include "battle/Collection.h"
#include "data/ScoreCounter.h"
#include "documents/Container.h"
#include "engine/Log.h"
#include "framework/ValueConvert.h"
#include "quests/QuestTaskComliteLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using eng::FileUtils;

const char* const kEntry = "savedata.xml";

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(PALISADE_FIXTURES) + "/data/saves/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string pack(const std::string& xml) { return makeContainer(kEntry, CryptoData(xml)); }

class DamagedSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot_ = FileUtils::getInstance().getDataRoot();
        FileUtils::getInstance().setDataRoot(scratch.file("data"));
        oldSink_ = eng::setLogSink([this](std::string_view line) { logged.emplace_back(line); });
        oldLevel_ = eng::getLogLevel();
        eng::setLogLevel(eng::LogLevel::Info);
    }
    void TearDown() override {
        drop();
        FileUtils::getInstance().setBeforeRenameHook({});
        eng::setLogLevel(oldLevel_);
        eng::setLogSink(oldSink_);
        FileUtils::getInstance().setDataRoot(oldRoot_);
    }
    static void drop() {
        Collection::destroy();
        ScoreCounter::destroy();
        UserData::destroy();
    }
    // A new run of the game on the files as they are; the counter reads its
    // amounts as the game's start does.
    UserData& restart() {
        drop();
        logged.clear();
        UserData& store = UserData::shared();
        ScoreCounter::shared();
        return store;
    }
    // The lines logged since the last restart that mention `text`.
    long linesWith(const std::string& text) const {
        return std::count_if(logged.begin(), logged.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    // A good save with progress and 500 gold, read once so that the backup
    // holds it too; returns the main save's document text.
    std::string saveGoodProgress() {
        UserData& store = restart();
        store.level_setCountPassed(7);
        ScoreCounter::shared().setMoney(kScoreGold, 500, true);
        restart();
        backup_ = scratch.read("savedata2.dat");
        EXPECT_FALSE(backup_.empty());
        return toStr(readFromFile(scratch.file("savedata.dat"), kEntry));
    }

    ScratchDir scratch;
    std::vector<std::string> logged;
    std::string backup_;

private:
    std::string oldRoot_;
    eng::LogSink oldSink_;
    eng::LogLevel oldLevel_ = eng::LogLevel::Warning;
};

// One stored word of the good save changed by `edit`.
std::string editedWord(const std::string& xml, const char* key, const std::function<void(pugi::xml_node&)>& edit) {
    pugi::xml_document doc;
    doc.load_string(xml.c_str());
    pugi::xml_node root = doc.child("root");
    pugi::xml_node word = root.child(key);
    edit(word);
    return documentText(doc);
}

void flipBit(pugi::xml_node& word, int bit) {
    const unsigned value = unsigned(std::strtoul(word.attribute("value").value(), nullptr, 10));
    word.attribute("value").set_value(toStr(value ^ (1u << bit)).c_str());
}

struct Damage {
    const char* name;
    std::function<std::string(const std::string& good)> make;
};

TEST_F(DamagedSaveTest, AMainSaveThatParsesButIsWrongKeepsTheBackupAndUsesIt) {
    const Damage damages[] = {
        {"root-element-wrong", [](const std::string&) { return fixture("root-element-wrong.xml"); }},
        {"version-damaged-beside-enciphered-words",
         [](const std::string&) { return fixture("version-damaged-beside-enciphered-words.xml"); }},
        {"gold-first-word-bit-flipped",
         [](const std::string& good) { return editedWord(good, "scores_L1", [](pugi::xml_node& w) { flipBit(w, 20); }); }},
        {"gold-check-word-bit-flipped",
         [](const std::string& good) { return editedWord(good, "scores_R1", [](pugi::xml_node& w) { flipBit(w, 3); }); }},
        {"gold-check-word-missing", [](const std::string& good) {
             return editedWord(good, "scores_R1", [](pugi::xml_node& w) { w.parent().remove_child(w); });
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        const std::string good = saveGoodProgress();
        const std::string damaged = pack(damage.make(good));
        scratch.put("savedata.dat", damaged);

        UserData& store = restart();
        EXPECT_EQ(store.level_getCountPassed(), 7);
        EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreGold), 500);
        EXPECT_EQ(scratch.read("savedata2.dat"), backup_);  // the backup is not replaced
        EXPECT_EQ(scratch.read("savedata.dat.damaged"), damaged);  // nor is the damaged file lost
        EXPECT_EQ(linesWith("save [" + scratch.file("savedata.dat") + "]"), 1);
        EXPECT_EQ(linesWith("recovered from the backup [" + scratch.file("savedata2.dat") + "]"), 1);

        // The next save repairs the main file.
        ASSERT_TRUE(store.save());
        EXPECT_EQ(restart().level_getCountPassed(), 7);
        EXPECT_TRUE(logged.empty());
    }
}

TEST_F(DamagedSaveTest, AFlippedGoldWordWithoutABackupResetsToAFreshStart) {
    const std::string good = saveGoodProgress();
    scratch.put("savedata.dat", pack(editedWord(good, "scores_L1", [](pugi::xml_node& w) { flipBit(w, 30); })));
    scratch.put("savedata2.dat", "not a container");

    UserData& store = restart();
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreGold), 0);  // never a billion from noise
    EXPECT_EQ(store.level_getCountPassed(), 0);
    EXPECT_EQ(linesWith("reset to a fresh start"), 1);
    EXPECT_EQ(linesWith("[" + scratch.file("savedata.dat") + "]"), 1);
    EXPECT_TRUE(scratch.exists("savedata.dat.damaged"));
}

TEST_F(DamagedSaveTest, AFirstStartSaysItBeginsAFreshSave) {
    restart();
    EXPECT_EQ(linesWith("no save in [" + scratch.dir() + "] yet: beginning a fresh save"), 1);
    EXPECT_EQ(linesWith("recovered"), 0);
    EXPECT_EQ(linesWith("reset"), 0);
    ASSERT_TRUE(UserData::shared().save());
    restart();
    EXPECT_EQ(linesWith("fresh"), 0);  // a good save says nothing
}

TEST_F(DamagedSaveTest, AGoodSaveInAFolderThatCannotBeWrittenSaysTheGameGoesOnReadOnly) {
    restart().level_setCountPassed(4);
    ASSERT_TRUE(UserData::shared().save());
    FileUtils::getInstance().setBeforeRenameHook([](const std::string&) {
        errno = EROFS;
        return false;
    });
    EXPECT_EQ(restart().level_getCountPassed(), 4);
    EXPECT_EQ(linesWith("save [" + scratch.file("savedata.dat") + "] read, but the folder cannot be written"), 1);
    EXPECT_EQ(linesWith("read-only"), 1);
}

// A full disk, as the store's file layer meets it: every write fails with
// ENOSPC. Works as root too, where a read-only folder would not stop writes.
TEST_F(DamagedSaveTest, AFailedSaveIsReportedAndTheNextSavePointTriesAgain) {
    UserData& store = restart();
    ASSERT_TRUE(store.save());
    std::vector<std::pair<std::string, int>> told;
    store.onSaveFailed.add(1, [&](const std::string& folder, int error) { told.emplace_back(folder, error); });
    FileUtils::getInstance().setBeforeRenameHook([](const std::string&) {
        errno = ENOSPC;
        return false;
    });

    // A battle won on the full disk: the caller does not check the save.
    ScoreCounter::shared().addMoney(kScoreGold, 40, true);
    const std::string folder = scratch.dir().substr(0, scratch.dir().size() - 1);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], std::make_pair(folder, ENOSPC));
    EXPECT_EQ(store.lastSaveError(), ENOSPC);
    EXPECT_EQ(linesWith("progress could not be saved in [" + folder + "]: No space left on device"), 1);
    EXPECT_FALSE(store.save());
    EXPECT_EQ(told.size(), 2u);

    // Space again: the next save point writes everything since.
    FileUtils::getInstance().setBeforeRenameHook({});
    ASSERT_TRUE(store.save());
    EXPECT_EQ(store.lastSaveError(), 0);
    EXPECT_EQ(linesWith("progress saved again in [" + folder + "]"), 1);
    restart();
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreGold), 40);
}

// A save killed between writing its temporary and the rename leaves
// "savedata.dat.tmpXXXXXX"; the next start removes it, and only ours, and
// only once it is older than a minute: a fresh one may be another running
// game's save in progress.
TEST_F(DamagedSaveTest, TemporariesOfAKilledSaveAreRemovedAtTheNextStart) {
    restart().write("progress", 1);
    ASSERT_TRUE(UserData::shared().save());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileUtils::getInstance().setBeforeRenameHook([](const std::string&) -> bool { ::_exit(7); });
        UserData::shared().write("progress", 2);
        UserData::shared().save();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7);
    auto temporaries = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(scratch.dir()))
            if (entry.path().filename().string().find(".tmp") != std::string::npos)
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    ASSERT_EQ(temporaries().size(), 1u);
    scratch.put("savedata2.dat.tmpAb3dE9", "left by an older kill");
    scratch.put("savedata.dat.tmpnotes", "not ours: not six characters");
    scratch.put("settings.xml.tmpAb3dE9", "not ours: another file");

    EXPECT_EQ(restart().get("progress", 0), 1);
    EXPECT_EQ(temporaries().size(), 4u) << "a fresh temporary is kept";
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
    for (const std::string& name : temporaries()) std::filesystem::last_write_time(scratch.dir() + "/" + name, old);
    EXPECT_EQ(restart().get("progress", 0), 1);
    EXPECT_EQ(temporaries(), (std::vector<std::string>{"savedata.dat.tmpnotes", "settings.xml.tmpAb3dE9"}));
}

// "level_passed" of 99999999999: everything that walks the passed levels
// answers from the stored records at once (the loops that counted up to
// the frontier took a quarter of an hour, and the dynamic difficulty made a
// record for every number on the way).
TEST_F(DamagedSaveTest, AHugeLevelFrontierIsWalkedByTheStoredRecords) {
    scratch.put("savedata.dat", pack(fixture("level-passed-huge.xml")));
    UserData& store = restart();
    ASSERT_EQ(store.level_getCountPassed(), INT_MAX);

    EXPECT_EQ(store.records_setByLevel(1, 20), 20);
    EXPECT_EQ(store.records_total(), 60);  // levels 0, 1 and 2; "levelsscores02" is no level's key

    EXPECT_FLOAT_EQ(Collection::shared().complexityLevel(0), 0.8f);
    Collection::shared().levelResult(1, 3);
    EXPECT_EQ(store.get_str("Collection_levelsresults"), "0:3,1:3");

    auto task = QuestTaskComliteLevels::create();
    pugi::xml_document node;
    node.load_string(R"(<task count="2" stars="3"/>)");
    task->load(node.document_element());
    int done = 0, needed = 0;
    task->progress(done, needed);
    EXPECT_EQ(done, 1);  // level 0; level 1 has 1 star, level 4's 3 stars are hard mode
    node.document_element().attribute("stars").set_value("0");
    task->load(node.document_element());
    task->progress(done, needed);
    EXPECT_EQ(done, INT_MAX);  // every passed level counts when no star is asked
}

}  // namespace
