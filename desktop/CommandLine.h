#pragma once
// CommandLine: the options of the palisade executable and their parser.
// Options are rows of one table (CommandLine.cpp), which also gives the
// --help text; a new option is one more row. Values follow the flag either
// as the next argument or after "=":
//
//   palisade --headless --frames 600 --seed 7 --script demo.txt
//   palisade --data-dir=build/data --save-dir /tmp/palisade-save
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLineOptions {
    bool showHelp = false;
    bool showVersion = false;
    bool headless = false;
    uint64_t frames = 0;  // 0: no limit
    std::optional<unsigned> seed;  // none: seeded from the clock
    std::string dataDir;
    std::string overlayDir;
    std::string saveDir;
    std::string scriptFile;
    int windowWidth = 1280, windowHeight = 720;
    bool windowGiven = false;  // --window: a window of that size, whatever the stored mode
    bool fullscreen = false;
    std::string screenshotFile;
    std::optional<int> level;  // --level N
    bool hard = false;
    std::string challenge;  // --challenge ID: with --level, one of the level's challenges
    bool dumpScene = false;
    std::string dumpSceneFile;  // --dump-scene-to FILE: the dump kept up to date while running
    std::string replayFile;  // --replay FILE: play a recorded battle
    std::string bot;  // --bot NAME: a bot plays the battles ("greedy", "tour")
    std::optional<unsigned> monkey;  // --monkey SEED: random input every frame
    bool demo = false;
    std::string statsFile;  // --stats FILE: statistics events as JSON lines
    // --log-level (and --verbose, the same as "--log-level debug"): the
    // levels in the order given, joined by "," ("debug", "info,battle=debug";
    // empty: warning).
    std::string logLevel;
    std::string logFile;   // --log FILE: the log goes there instead of stderr
};

// Reads the arguments after the program name. On a bad argument (an unknown
// flag, a missing or malformed value, a stray word) returns false and says
// why in error; options is then left partly filled.
bool parseCommandLine(const std::vector<std::string>& args, CommandLineOptions& options, std::string& error);

// The --help text.
std::string commandLineUsage(const std::string& program);
