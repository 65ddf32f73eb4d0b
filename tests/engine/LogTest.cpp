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
        eng::setLogLevel(LogLevel::Warning);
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

TEST_F(LogTest, ALogFileTakesTheLinesAndIsAppendedTo) {
    ScratchDir scratch;
    const std::string path = scratch.file("run.log");
    ASSERT_TRUE(eng::setLogFile(path));
    eng::log("first");
    ASSERT_TRUE(eng::setLogFile(path));
    eng::logAt(LogLevel::Info, "dropped at the default level");
    eng::logAt(LogLevel::Error, "second %s", "line");
    eng::setLogFile({});
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "first\nsecond line\n");
    EXPECT_FALSE(eng::setLogFile(scratch.file("no/such/folder/run.log")));
}

}  // namespace
