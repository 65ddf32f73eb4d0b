// The replay file: it reads back what it wrote, and a damaged or cut file
// gives a clear error; the save folder keeps the newest 20 runs and each
// level's best run apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/replay/Replay.h"
#include "battle/replay/ReplayStore.h"
#include "support/ScratchDir.h"

namespace {

// The other tests lean on these exact values: the broken-file table searches the written text for
// them, and the store tests copy the run and change a few fields. Change a value here and the
// search strings there must follow.
Replay sample() {
    Replay r;
    r.game = "0.1.0";
    r.content = "00ff00ff00ff00ff";
    r.level = 3;
    r.mode = kGameModeHard;
    // Above 2147483647, so the seed survives only if it is written and read as an unsigned 32-bit
    // number.
    r.seed = 4000000000u;
    r.challenge = "towers=arrow,ice+nosell";
    // The float nearest to 0.95, given with nine significant digits. Nine are enough to bring a
    // float back bit for bit, which the exact comparison of the difficulty needs.
    r.difficulty = 0.949999988f;
    r.towers = "arrow 2 ice 1";
    r.gear = {"arrow gear_bow 2"};
    // Frames never go down, but two operations share frame 12, so reading must accept equal frames
    // and refuse only a smaller one. The number of arguments differs from one to three.
    r.operations = {{0, "speed", {"2"}},       {12, "build", {"p3", "arrow"}}, {12, "wave", {"14"}},
                    {300, "upgrade", {"p3"}},  {410, "dig", {"p5"}},           {480, "sell", {"p3"}},
                    {500, "bonus", {"bonusitem_bomb", "900.5", "620"}},          {700, "target", {"p3", "strongest"}}};
    // The order is wave, lives, money, kills, leaked: the first entry becomes "wave 1: lives 20
    // money 310 kills 12 leaked 0".
    r.waves = {{1, 20, 310, 12, 0}, {2, 18, 40, 9, 2}};
    r.finished = true;
    r.won = true;
    r.stars = 2;
    r.lives = 18;
    r.frames = 9120;
    return r;
}

}  // namespace

// Comparing the two texts covers what the writer puts out, but a field it left out would be
// missing from both and go unnoticed. The direct checks of seed, mode, difficulty and operations
// close part of that gap.
TEST(ReplayFile, ReadsBackWhatItWrote) {
    const Replay r = sample();
    Replay back;
    std::string error;
    ASSERT_TRUE(parseReplay(r.toText(), back, error)) << error;
    EXPECT_EQ(back.toText(), r.toText());
    EXPECT_EQ(back.seed, 4000000000u);
    EXPECT_EQ(back.mode, kGameModeHard);
    EXPECT_EQ(back.difficulty, r.difficulty);
    ASSERT_EQ(back.operations.size(), r.operations.size());
    // Operation 6 is the bonus. Its arguments stay text, so the coordinate comes back character
    // for character.
    EXPECT_EQ(back.operations[6].args[1], "900.5");
    EXPECT_EQ(back.linesText(), "wave 1: lives 20 money 310 kills 12 leaked 0\nwave 2: lives 18 money 40 kills 9 leaked 2\n");
}

TEST(ReplayFile, ABrokenFileSaysWhatIsWrong) {
    const std::string good = sample().toText();
    // Changes only the first occurrence, in a fresh copy. The searched text must be present:
    // otherwise find gives npos and std::string::replace throws out_of_range.
    auto replace = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each case does one kind of damage and names a fragment of the message expected for it. For
    // example "op 4 dig" follows frame 300 and so breaks the order, and the cut three characters
    // into "lives 18" leaves a wave line ending in "liv". The binary case passes its length of 10,
    // since the text holds zero bytes that would end a C string early.
    const struct {
        const char* what;
        std::string text;
        const char* error;
    } cases[] = {
        {"empty", "", "empty file"},
        {"another file", "<map/>\n", "not a replay"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "not a replay"},
        {"a newer format", replace("palisade-replay 1", "palisade-replay 7"), "format 7"},
        {"cut short", good.substr(0, good.find("wave 2")), "cut short"},
        {"cut in a line", good.substr(0, good.find("lives 18") + 3), "wave line"},
        {"no seed", replace("seed 4000000000\n", ""), "seed is missing"},
        {"a bad seed", replace("seed 4000000000", "seed -3"), "bad seed"},
        {"a bad mode", replace("mode hard", "mode easy"), "normal or hard"},
        {"a bad difficulty", replace("difficulty 0.949999988", "difficulty nan"), "difficulty"},
        {"an operation without a frame", replace("op 300 upgrade", "op x upgrade"), "frame"},
        {"operations out of order", replace("op 410 dig", "op 4 dig"), "order"},
        {"gear without level", replace("gear arrow gear_bow 2", "gear arrow"), "gear"},
        {"a bad end", replace("end won stars 2", "end maybe stars 2"), "won or lost"},
        {"text after the end", good + "op 9999 build p1 arrow\n", "after the end"},
        {"an unknown line", replace("challenge", "flavour"), "unknown line"},
    };
    for (const auto& c : cases) {
        Replay r;
        std::string error;
        EXPECT_FALSE(parseReplay(c.text, r, error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        // rfind with position 0 matches only at the start, so this is a prefix test: every parse
        // error names its line, even that of an empty file.
        EXPECT_EQ(error.rfind("line ", 0), 0u) << c.what << ": " << error;
    }
}

TEST(ReplayFile, AMissingFileIsAnError) {
    Replay r;
    std::string error;
    EXPECT_FALSE(loadReplay("/nonexistent/replay.txt", r, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

// The recorded lines come first and the played ones second; swapping them would turn the messages
// round. An empty result means no difference, and a missing tail on either side counts as one.
TEST(ReplayFile, TheLinesPartWhereTheyFirstDiffer) {
    EXPECT_EQ(compareLines("a\nb\n", "a\nb\n"), "");
    EXPECT_EQ(compareLines("a\nb\n", "a\nc\n"), "recorded 'b', played 'c'");
    EXPECT_NE(compareLines("a\nb\n", "a\n").find("ends before"), std::string::npos);
    EXPECT_NE(compareLines("a\n", "a\nb\n").find("goes on past"), std::string::npos);
}

TEST(ReplayStore, KeepsTheNewest20RunsAndEachLevelsBestApart) {
    // The store writes below this directory, so it has to exist before the first call of record.
    ScratchDir scratch;
    Replay best = sample();
    best.mode = kGameModeNormal;
    best.stars = 3;
    std::string bestPath = ReplayStore::record(best);
    ASSERT_FALSE(bestPath.empty());
    // With the best run that makes 25 records for 20 places, so the first five go and seeds 4 to
    // 23 remain.
    for (int i = 0; i < 24; ++i) {
        Replay worse = sample();
        worse.mode = kGameModeNormal;
        worse.stars = 1;
        worse.seed = uint32_t(i);
        ASSERT_FALSE(ReplayStore::record(worse).empty());
    }
    const std::vector<std::string> runs = ReplayStore::runs();
    ASSERT_EQ(runs.size(), ReplayStore::kKeptRuns);
    // The oldest, the best run among them, went; the newest stayed.
    EXPECT_FALSE(std::filesystem::exists(bestPath));
    Replay newest, kept;
    std::string error;
    // The list starts with the newest run, here the last one of the loop.
    ASSERT_TRUE(loadReplay(runs.front(), newest, error)) << error;
    EXPECT_EQ(newest.seed, 23u);
    // The best run is a copy of its own: it still loads although its file among the runs is gone.
    ASSERT_TRUE(loadReplay(ReplayStore::bestPath(3, kGameModeNormal), kept, error)) << error;
    EXPECT_EQ(kept.stars, 3);
    // Bests are kept per mode. Up to here only normal runs were recorded, so there is no best for
    // hard.
    EXPECT_FALSE(std::filesystem::exists(ReplayStore::bestPath(3, kGameModeHard)));

    // A better run takes the best's place; a kept replay stays whatever runs follow.
    Replay better = sample();
    better.mode = kGameModeNormal;
    better.stars = 3;
    // Stars are equal at 3, so the 20 lives against 18 decide.
    better.lives = 20;
    ReplayStore::record(better);
    ASSERT_TRUE(loadReplay(ReplayStore::bestPath(3, kGameModeNormal), kept, error)) << error;
    EXPECT_EQ(kept.lives, 20);
    const std::string saved = ReplayStore::keep(better);
    ASSERT_FALSE(saved.empty());
    EXPECT_NE(std::filesystem::path(saved).filename().string().find("saved_level3_"), std::string::npos);
    // One run more than the limit, enough to push out the saved replay if it counted among the
    // runs.
    for (int i = 0; i < 21; ++i) ReplayStore::record(sample());
    EXPECT_TRUE(std::filesystem::exists(saved));
}

TEST(ReplayStore, AFolderThatCannotBeWrittenLosesNothingElse) {
    ScratchDir scratch;
    // A file where the folder should be.
    scratch.put("replays", "not a folder");
    // A failed write is reported by an empty path, and the file in the way keeps its content.
    EXPECT_EQ(ReplayStore::record(sample()), "");
    EXPECT_EQ(scratch.read("replays"), "not a folder");
}
