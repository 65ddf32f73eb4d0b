// Damaged content: copies of the built data tables (ini/) with files
// removed, emptied, truncated or overwritten with random bytes, seeded so
// a variant replays exactly. For each copy the data layer starts from
// scratch (every table read again) and a level plays headless with the
// greedy bot to its end or a time limit; nothing may crash, and the
// undamaged copy must still play as the shipped game does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/ScratchDir.h"
#include "battle/sim/BattleSim.h"
#include "battle/sim/GreedyBot.h"
#include "data/Achievements.h"
#include "data/DataBase.h"
#include "data/LevelParams.h"
#include "data/UserData.h"
#include "data/kxTowersInfo.h"
#include "data/kxUnitInfo.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/xmlLoader.h"

namespace {

namespace fs = std::filesystem;

constexpr int kVariants = 30;
constexpr int kLevels = 15;
// Battle seconds of a damaged level: long enough for a few waves, while
// creeps of a damaged level may never arrive nor die.
constexpr float kTimeLimit = 60;

void dropTables() {
    Achievements::destroy();
    LevelParams::destroy();
    kxTowersInfo::destroy();
    kxUnitInfo::destroy();
    DataBase::destroy();
    UserData::destroy();
}

std::vector<fs::path> filesUnder(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out.push_back(e.path());
    std::sort(out.begin(), out.end());  // the directory's order is not stable
    return out;
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes; }

// Applies `count` random mutations to the files under `dir`; returns what
// was done, one line each, for the failure message.
std::string damage(const fs::path& dir, std::mt19937& rng, int count) {
    std::string done;
    for (int i = 0; i < count; ++i) {
        std::vector<fs::path> files = filesUnder(dir);
        if (files.empty()) break;
        const fs::path file = files[rng() % files.size()];
        std::string bytes = readAll(file);
        const std::string name = fs::relative(file, dir).string();
        switch (rng() % 5) {
            case 0:
                fs::remove(file);
                done += "removed " + name + "\n";
                break;
            case 1:
                writeAll(file, "");
                done += "emptied " + name + "\n";
                break;
            case 2: {
                const size_t keep = bytes.empty() ? 0 : rng() % bytes.size();
                writeAll(file, bytes.substr(0, keep));
                done += "truncated " + name + " to " + std::to_string(keep) + "\n";
                break;
            }
            case 3: {  // a few random bytes anywhere
                const int n = 1 + int(rng() % 8);
                for (int k = 0; k < n && !bytes.empty(); ++k) bytes[rng() % bytes.size()] = char(rng() % 256);
                writeAll(file, bytes);
                done += "overwrote " + std::to_string(n) + " bytes of " + name + "\n";
                break;
            }
            default: {  // a number or a name in an attribute turned into another
                static const std::vector<std::string> values = {"-1", "0", "999999999", "nan", "1e40", "", "x", "-0.5"};
                const size_t q = bytes.find('"', rng() % (bytes.size() + 1));
                const size_t end = q == std::string::npos ? q : bytes.find('"', q + 1);
                if (end == std::string::npos) {
                    done += "left " + name + " alone\n";
                    break;
                }
                const std::string& v = values[rng() % values.size()];
                bytes.replace(q + 1, end - q - 1, v);
                writeAll(file, bytes);
                done += "set a value of " + name + " to \"" + v + "\"\n";
                break;
            }
        }
    }
    return done;
}

class DamagedContent : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance().reset();
        auto& files = eng::FileUtils::getInstance();
        oldRoot_ = files.getDataRoot();
        oldPaths_ = files.getSearchPaths();
        files.setSearchPaths({""});
        oldSink_ = eng::setLogSink([](std::string_view) {});
        dropTables();
    }
    void TearDown() override {
        dropTables();
        eng::Director::getInstance().reset();
        auto& files = eng::FileUtils::getInstance();
        files.setDataRoot(oldRoot_);
        files.setSearchPaths(oldPaths_);
        eng::setLogSink(oldSink_);
    }

    // Starts the data layer on `root` and plays `level` there.
    static SimResult play(const std::string& root, int level, float timeLimit = kTimeLimit) {
        eng::Director::getInstance().reset();
        eng::FileUtils::getInstance().setDataRoot(root);
        xmlLoader::macros::clear();
        dropTables();
        {
            ScratchDir save;
            std::vector<uint64_t> levels;
            LevelParams::shared().fetch(levels);
            std::vector<std::string> towers;
            kxTowersInfo::shared().fetch(towers);
            DataBase::shared();
            Achievements::shared();
            UserData::shared().level_getCountPassed();
        }
        dropTables();
        GreedyBot bot;
        SimResult r = runBattle({.level = level, .mode = kGameModeNormal, .seed = 1, .maxTime = timeLimit}, bot);
        dropTables();
        return r;
    }

private:
    std::string oldRoot_;
    std::vector<std::string> oldPaths_;
    eng::LogSink oldSink_;
};

// A table read again after the data root changed comes from the new root,
// not from the documents read before: otherwise a damaged copy would never
// be looked at.
TEST_F(DamagedContent, ChangingTheDataRootRereadsTheTables) {
    const fs::path source = fs::path(PALISADE_BUILD_DATA) / "ini";
    ASSERT_TRUE(fs::exists(source / "database.xml"));
    ScratchDir work;
    fs::create_directories(work.file("changed/ini"));
    fs::copy(source, work.file("changed/ini"), fs::copy_options::recursive);
    std::string db = readAll(source / "database.xml");
    const size_t at = db.find("<damage>", db.find("<bonusitem_bomb>"));
    ASSERT_NE(at, std::string::npos);
    db.insert(at + 8, "777");  // the bomb's first damage gains leading digits
    writeAll(work.file("changed/ini/database.xml"), db);

    eng::FileUtils::getInstance().setDataRoot(PALISADE_BUILD_DATA);
    const std::string item = "bonusitem_bomb";
    const float shipped = DataBase::shared().get<float>(item, "damage", 0);
    ASSERT_GT(shipped, 0);
    DataBase::destroy();
    eng::FileUtils::getInstance().setDataRoot(work.file("changed"));
    EXPECT_GT(DataBase::shared().get<float>(item, "damage", 0), 7770);
}

TEST_F(DamagedContent, EveryVariantPlaysALevelWithoutACrash) {
    const fs::path source = fs::path(PALISADE_BUILD_DATA) / "ini";
    ASSERT_TRUE(fs::exists(source / "levels.xml")) << "the built data tree is missing; build the palisade_data target";
    ScratchDir work;

    // The harness itself: an undamaged copy plays the first level to a win.
    const std::string clean = work.dir() + "clean";
    fs::create_directories(clean + "/ini");
    fs::copy(source, clean + "/ini", fs::copy_options::recursive);
    SimResult control = play(clean, 0, 3600);
    EXPECT_TRUE(control.finished && control.won) << "the undamaged copy no longer wins level 0";

    for (int variant = 0; variant < kVariants; ++variant) {
        std::mt19937 rng(uint32_t(1000 + variant));
        const std::string root = work.dir() + "variant" + std::to_string(variant);
        fs::create_directories(root + "/ini");
        fs::copy(source, root + "/ini", fs::copy_options::recursive);
        const std::string done = damage(root + "/ini", rng, 2 + int(rng() % 4));
        const int level = variant % kLevels;
        // Printed before the run: a crash leaves no test message behind.
        std::printf("variant %d, level %d:\n%s", variant, level, done.c_str());
        std::fflush(stdout);
        SCOPED_TRACE("variant " + std::to_string(variant) + ":\n" + done);
        SimResult r = play(root, level);
        EXPECT_LE(r.battleTime, kTimeLimit + 1);
        EXPECT_EQ(r.won, r.finished && r.lives >= 1);
        fs::remove_all(root);
    }
}

}  // namespace
