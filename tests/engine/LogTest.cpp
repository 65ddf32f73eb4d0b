/*
 * Checks which lines the logger lets through, how they are worded and where they go. Levels, sink
 * and log file are global state, so each test changes them freely and the fixture puts them back.
 * Most tests install a sink that collects lines in a local vector, write the same set of messages
 * under different levels and compare what arrived.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScratchDir.h"

namespace {

using eng::LogLevel;

// Restores the level, the sink and stderr afterwards.
struct LogTest : ::testing::Test {
    void TearDown() override {
        eng::resetLogLevels();
        // The sinks hold references to a test's local vector, which is gone by now, so none may
        // stay installed.
        eng::setLogSink({});
        eng::setLogFile({});
    }
};

TEST_F(LogTest, LinesBelowTheLevelAreDropped) {
    std::vector<std::string> lines;
    eng::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    auto writeAll = [] {
        eng::logAt(LogLevel::Error, "e%d", 1);
        eng::logf("w%d", 2);
        eng::logAt(LogLevel::Info, "i%d", 3);
        eng::log(LogLevel::Debug, "d4");
    };
    writeAll();
    // Warning is the starting level, and logf, which takes no level, counts as a warning: it
    // passes here and is dropped at Error.
    EXPECT_EQ(lines, (std::vector<std::string>{"e1", "w2"}));
    lines.clear();
    eng::setLogLevel(LogLevel::Debug);
    writeAll();
    EXPECT_EQ(lines, (std::vector<std::string>{"e1", "w2", "i3", "d4"}));
    lines.clear();
    eng::setLogLevel(LogLevel::Error);
    writeAll();
    EXPECT_EQ(lines, (std::vector<std::string>{"e1"}));
    LogLevel level = LogLevel::Error;
    EXPECT_TRUE(eng::logLevelFromName("info", level));
    EXPECT_EQ(level, LogLevel::Info);
    EXPECT_FALSE(eng::logLevelFromName("verbose", level));
}

// A named category carries its name on the line and follows the general
// level until it is given one of its own.
TEST_F(LogTest, CategoriesHaveTheirOwnLevelsAndNameTheirLines) {
    std::vector<std::string> lines;
    eng::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    auto writeAll = [] {
        eng::logIn("battle", LogLevel::Debug, "wave duration [%f]", 1.5);
        eng::logIn("layout", LogLevel::Warning, "w");
        eng::logIn("", LogLevel::Warning, "general");
        eng::log(LogLevel::Debug, "general debug");
    };
    writeAll();
    // Lines with a category get "name: " in front; the general one gets no prefix.
    EXPECT_EQ(lines, (std::vector<std::string>{"layout: w", "general"}));

    lines.clear();
    eng::setLogLevel("battle", LogLevel::Debug);
    writeAll();
    EXPECT_EQ(lines, (std::vector<std::string>{"battle: wave duration [1.500000]", "layout: w", "general"}));
    EXPECT_TRUE(eng::logEnabled("battle", LogLevel::Debug));
    EXPECT_FALSE(eng::logEnabled(LogLevel::Debug));

    // The general level moves the categories without one of their own.
    lines.clear();
    eng::setLogLevel(LogLevel::Error);
    writeAll();
    // Battle keeps its own Debug level while layout, which has none, follows the general one and
    // loses its warning.
    EXPECT_EQ(lines, (std::vector<std::string>{"battle: wave duration [1.500000]"}));

    // A reset also forgets the categories' own levels, so battle is back at Warning.
    eng::resetLogLevels();
    EXPECT_FALSE(eng::logEnabled("battle", LogLevel::Debug));
    EXPECT_TRUE(eng::logEnabled("battle", LogLevel::Warning));
}

TEST_F(LogTest, LevelTextsSetTheGeneralLevelAndCategoriesInOrder) {
    EXPECT_TRUE(eng::applyLogLevels("info,battle=debug,layout=error"));
    EXPECT_EQ(eng::getLogLevel(), LogLevel::Info);
    EXPECT_TRUE(eng::logEnabled("battle", LogLevel::Debug));
    EXPECT_FALSE(eng::logEnabled("layout", LogLevel::Warning));
    EXPECT_TRUE(eng::logEnabled("gear", LogLevel::Info));
    EXPECT_FALSE(eng::logEnabled("gear", LogLevel::Debug));
    // A later part wins over an earlier one for the same category.
    EXPECT_TRUE(eng::applyLogLevels("layout=error,layout=debug"));
    EXPECT_TRUE(eng::logEnabled("layout", LogLevel::Debug));

    // A bad part changes nothing, not even the parts before it.
    eng::resetLogLevels();
    // In "info,battle=loud" the first part is good, yet the level stays at Warning, so the whole
    // text is checked before any of it is applied. Level names are case-sensitive: "Debug" is
    // refused.
    for (const char* bad : {"", "loud", "battle=", "=debug", "debug,", "info,battle=loud", "Debug"}) {
        EXPECT_FALSE(eng::logLevelsValid(bad)) << bad;
        EXPECT_FALSE(eng::applyLogLevels(bad)) << bad;
    }
    EXPECT_EQ(eng::getLogLevel(), LogLevel::Warning);
    EXPECT_FALSE(eng::logEnabled("battle", LogLevel::Info));
}

TEST_F(LogTest, ALogFileTakesTheLinesAndIsAppendedTo) {
    ScratchDir scratch;
    const std::string path = scratch.file("run.log");
    ASSERT_TRUE(eng::setLogFile(path));
    eng::log("first");
    // Opening the same path again must keep the first line, which a truncating open would lose.
    ASSERT_TRUE(eng::setLogFile(path));
    eng::logAt(LogLevel::Info, "dropped at the default level");
    eng::logAt(LogLevel::Error, "second %s", "line");
    // An empty path closes the file, so that all lines can be read back.
    eng::setLogFile({});
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "first\nsecond line\n");
    // Folders on the way are not created; the call reports failure.
    EXPECT_FALSE(eng::setLogFile(scratch.file("no/such/folder/run.log")));
}

}  // namespace
