#pragma once
// The commands of palisade-tool. Each takes the arguments after its name
// (the common --data-dir, --overlay and --save-dir are already applied)
// and returns the process exit code.
#include <cstdlib>
#include <string>
#include <vector>

using ToolArgs = std::vector<std::string>;

// A whole number written out in full ("12", "-3"; not "12x" or "").
inline bool parseWholeNumber(const std::string& text, long& out) {
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && end && *end == '\0';
}

int runCat(const ToolArgs& args);
int runPack(const ToolArgs& args);
int runDumpLayout(const ToolArgs& args);
int runLint(const ToolArgs& args);
// Builds every screen in each language and size and reports what does not
// fit, overlaps, runs off the screen, is missing or shows a raw key.
int runCheckScreens(const ToolArgs& args);
// Plays a level headless: per-wave lines and the result (SimCommand.cpp).
int runSim(const ToolArgs& args);
// Draws a level with routes, places, ranges and a heat map of N bot runs; charts the campaign's balance (PictureCommand.cpp, ChartCommand.cpp).
int runPicture(const ToolArgs& args);
int runChart(const ToolArgs& args);
// Plays a level over a grid of one or two numbers of unit or level files
// and prints the win rate and mean stars per value (SweepCommand.cpp).
int runSweep(const ToolArgs& args);
// sim --replay FILE: plays a replay and checks it against the recorded run
// (SimReplayCommand.cpp).
int runSimReplay(const ToolArgs& args);
