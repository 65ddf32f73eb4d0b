/*
 * These tests hand argument lists straight to parseCommandLine and look at what comes back: the
 * filled CommandLineOptions on success, or the text in error on refusal. The lists hold only the
 * arguments, without the program's name. The parser's source is included here, so the tests call
 * its functions directly. The usage text is checked separately, against a list of flags kept by
 * hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The parser lives in the executable's folder; it is compiled in here.
#include "desktop/CommandLine.cpp"

namespace {

TEST(CommandLineTest, ReadsEveryOptionInBothForms) {
    CommandLineOptions o;
    std::string error;
    // Both ways of giving a value are mixed in one call: --seed and --overlay carry theirs after
    // "=", the others take the next argument. The assertion stops the test here on a refusal,
    // since every check below reads the parsed fields.
    ASSERT_TRUE(parseCommandLine({"--headless", "--frames", "60", "--seed=7", "--data-dir", "d", "--overlay=o",
                                  "--save-dir", "s", "--script", "x.txt"},
                                 o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_FALSE(o.showHelp);
    EXPECT_EQ(o.frames, 60u);
    // The seed is optional, and reading *o.seed while it is empty would be undefined, so its
    // presence is asserted first.
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.overlayDir, "o");
    EXPECT_EQ(o.saveDir, "s");
    EXPECT_EQ(o.scriptFile, "x.txt");

    CommandLineOptions defaults;
    // No arguments at all is a valid command line. An unset seed stays empty rather than becoming
    // 0, so it can be told from "--seed 0". This object is read again further down as the
    // untouched baseline.
    ASSERT_TRUE(parseCommandLine({}, defaults, error));
    EXPECT_FALSE(defaults.headless);
    EXPECT_EQ(defaults.frames, 0u);
    EXPECT_FALSE(defaults.seed.has_value());

    CommandLineOptions window;
    ASSERT_TRUE(parseCommandLine({"--window", "800x600", "--fullscreen", "--screenshot=shot.png"}, window, error));
    EXPECT_EQ(window.windowWidth, 800);
    EXPECT_EQ(window.windowHeight, 600);
    EXPECT_TRUE(window.fullscreen);
    EXPECT_EQ(window.screenshotFile, "shot.png");

    CommandLineOptions stats;
    ASSERT_TRUE(parseCommandLine({"--stats", "run.jsonl", "--verbose", "--dump-scene-to", "now.txt"}, stats, error));
    EXPECT_EQ(stats.statsFile, "run.jsonl");
    EXPECT_EQ(stats.dumpSceneFile, "now.txt");
    EXPECT_TRUE(defaults.dumpSceneFile.empty());
    EXPECT_EQ(stats.logLevel, "debug");  // --verbose is --log-level debug
    EXPECT_TRUE(defaults.statsFile.empty());

    CommandLineOptions help;
    ASSERT_TRUE(parseCommandLine({"-h"}, help, error));
    EXPECT_TRUE(help.showHelp);

    CommandLineOptions logging;
    ASSERT_TRUE(parseCommandLine({"--version", "--log-level=debug", "--log", "run.log"}, logging, error)) << error;
    EXPECT_TRUE(logging.showVersion);
    EXPECT_EQ(logging.logLevel, "debug");
    EXPECT_EQ(logging.logFile, "run.log");
    EXPECT_TRUE(defaults.logLevel.empty());

    // Categories, and several flags in the order given.
    CommandLineOptions categories;
    // Later level flags add to the earlier ones, joined by commas, and --verbose puts "debug" in
    // at its own position. In the last argument only the first "=" ends the flag's name, so the
    // value kept is "layout=error".
    ASSERT_TRUE(parseCommandLine({"--log-level", "info,battle=debug", "--verbose", "--log-level=layout=error"}, categories, error))
        << error;
    EXPECT_EQ(categories.logLevel, "info,battle=debug,debug,layout=error");
}

TEST(CommandLineTest, BadArgumentsAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Messages are compared whole. A flag with nothing after it "needs a value" and names the
    // placeholder, while an empty value, as in "--seed=" or a separate "", is a bad value ''.
    // Numbers take no sign, not even "+5", and 99999999999 is beyond 32 bits (4294967295).
    const Case cases[] = {
        {{"--fullscreen-ish"}, "unknown option '--fullscreen-ish'"},
        {{"-x"}, "unknown option '-x'"},
        {{"map"}, "unexpected argument 'map'"},
        {{"--frames"}, "--frames needs a value N"},
        {{"--frames", "ten"}, "bad value 'ten' for --frames"},
        {{"--frames", "-5"}, "bad value '-5' for --frames"},
        {{"--frames", "+5"}, "bad value '+5' for --frames"},
        {{"--seed", "99999999999"}, "bad value '99999999999' for --seed"},
        {{"--seed="}, "bad value '' for --seed"},
        {{"--data-dir", ""}, "bad value '' for --data-dir"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--window", "1280"}, "bad value '1280' for --window"},
        {{"--window", "0x720"}, "bad value '0x720' for --window"},
        {{"--window", "1280x-1"}, "bad value '1280x-1' for --window"},
        {{"--window=99999x99999"}, "bad value '99999x99999' for --window"},
        {{"--stats"}, "--stats needs a value FILE"},
        {{"--stats="}, "bad value '' for --stats"},
        {{"--log-level", "loud"}, "bad value 'loud' for --log-level"},
        {{"--log-level", "DEBUG"}, "bad value 'DEBUG' for --log-level"},
        {{"--log-level", "battle=loud"}, "bad value 'battle=loud' for --log-level"},
        {{"--log-level", "=debug"}, "bad value '=debug' for --log-level"},
        {{"--log-level", "info,"}, "bad value 'info,' for --log-level"},
        {{"--log"}, "--log needs a value FILE"},
    };
    for (const auto& c : cases) {
        // Fresh options and a fresh error for each case keep one case's message from satisfying
        // the next.
        CommandLineOptions o;
        std::string error;
        EXPECT_FALSE(parseCommandLine(c.args, o, error)) << c.args[0];
        EXPECT_EQ(error, c.error) << c.args[0];
    }
}

TEST(CommandLineTest, UsageListsEveryOption) {
    std::string usage = commandLineUsage("palisade");
    // With start position 0, rfind can match only at the very beginning, so this tests for a
    // prefix.
    EXPECT_EQ(usage.rfind("usage: palisade [OPTIONS]", 0), 0u);
    // Flags are searched together with their placeholders: "--log FILE" cannot be satisfied by the
    // "--log-level LEVEL" entry, as a bare "--log" would be. A new option has to be added to this
    // list to be covered.
    for (const char* flag : {"--help", "--headless", "--frames N", "--seed N", "--data-dir DIR", "--overlay DIR",
                             "--save-dir DIR", "--script FILE", "--window WxH", "--fullscreen", "--screenshot FILE",
                             "--stats FILE", "--verbose", "--version", "--log-level LEVEL", "--log FILE",
                             "--dump-scene-to FILE"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

}  // namespace
