// Golden runs: every shipped level, played headless by the greedy bot in
// normal mode with seed 1 from the built data tree, must give exactly the
// per-wave lines and the result line of tests/fixtures/golden/level<N>.txt.
// Any change of the board's behaviour or of the content shows here as a
// diff of expected and actual lines.
//
// A deliberate change updates the expected files: run the test with
//   PALISADE_UPDATE_GOLDEN=1 ./tests_battle --gtest_filter='GoldenRun.*'
// which writes the files instead of comparing them; commit them together
// with the change. The format is that of `palisade-tool sim LEVEL`:
//   wave 1: lives 20 money 310 kills 6 leaked 0
//   ...
//   result: won stars 3 lives 20 gold 180
#include <gtest/gtest.h>

#include "support/SimDataRoot.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/sim/BattleSim.h"
#include "battle/sim/GreedyBot.h"
#include "data/DataBase.h"
#include "data/LevelPaths.h"
#include "data/kxUnitInfo.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/xmlLoader.h"

namespace {

const std::string kGoldenDir = std::string(PALISADE_FIXTURES) + "/golden";
constexpr int kLevelCount = 15;
constexpr uint32_t kSeed = 1;

std::vector<std::string> runLines(const SimResult& r) {
    std::vector<std::string> lines;
    char buf[160];
    for (const SimWaveLine& w : r.waves) {
        std::snprintf(buf, sizeof buf, "wave %d: lives %d money %d kills %d leaked %d", w.wave, w.lives, w.money, w.kills,
                      w.leaked);
        lines.emplace_back(buf);
    }
    if (r.wavesSurvived >= 0) lines.push_back("waves survived " + std::to_string(r.wavesSurvived));
    std::snprintf(buf, sizeof buf, "result: %s stars %d lives %d gold %d%s", r.won ? "won" : "lost", r.stars, r.lives, r.gold,
                  r.finished ? "" : " (stopped at the time limit)");
    lines.emplace_back(buf);
    return lines;
}

std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines that differ, each with its line number, expected then actual.
std::string diff(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
    std::ostringstream out;
    const size_t n = std::max(expected.size(), actual.size());
    for (size_t i = 0; i < n; ++i) {
        const std::string* e = i < expected.size() ? &expected[i] : nullptr;
        const std::string* a = i < actual.size() ? &actual[i] : nullptr;
        if (e && a && *e == *a) continue;
        out << "line " << i + 1 << ":\n";
        out << "  expected: " << (e ? *e : "(no line)") << "\n";
        out << "  actual:   " << (a ? *a : "(no line)") << "\n";
    }
    return out.str();
}

bool updating() {
    const char* v = std::getenv("PALISADE_UPDATE_GOLDEN");
    return v && std::string(v) == "1";
}

class GoldenRun : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { data_.enter(PALISADE_BUILD_DATA); }
    void TearDown() override { data_.leave(); }

private:
    SimDataRoot data_;
};

TEST_P(GoldenRun, GreedyBotReplaysTheExpectedWaves) {
    const int level = GetParam();
    ASSERT_TRUE(std::ifstream(std::string(PALISADE_BUILD_DATA) + "/" + levelMapFile(level)))
        << "the built data tree is missing; build the palisade_data target";
    GreedyBot bot;
    const std::vector<std::string> actual = runLines(runBattle({.level = level, .mode = kGameModeNormal, .seed = kSeed}, bot));
    const std::string path = kGoldenDir + "/level" + std::to_string(level) + ".txt";
    if (updating()) {
        std::ofstream out(path, std::ios::trunc);
        for (const std::string& line : actual) out << line << "\n";
        ASSERT_TRUE(out.good()) << "cannot write " << path;
        return;
    }
    const std::vector<std::string> expected = readLines(path);
    ASSERT_FALSE(expected.empty()) << path << " is missing; run with PALISADE_UPDATE_GOLDEN=1 to write it";
    EXPECT_TRUE(expected == actual) << "level " << level << " plays differently from " << path << ":\n"
                                    << diff(expected, actual);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, GoldenRun, ::testing::Range(0, kLevelCount),
                         [](const ::testing::TestParamInfo<int>& level) { return "level" + std::to_string(level.param); });
// The endless level is lost in the end, its waves survived in the lines;
// the challenge is won with its towers only.
INSTANTIATE_TEST_SUITE_P(BonusLevels, GoldenRun, ::testing::Values(100, 101),
                         [](const ::testing::TestParamInfo<int>& level) { return "level" + std::to_string(level.param); });

}  // namespace
