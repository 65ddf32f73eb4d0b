// palisade-tool: the content authors' command line.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Commands.h"
#include "desktop/DataLocation.h"
#include "engine/FileUtils.h"

namespace {

// One row of the command table. main compares name exactly with the first word it did not consume
// itself, passes the words after it to run, and returns run's result as the exit status.
struct Command {
    const char* name;
    const char* usage;
    int (*run)(const ToolArgs&);
};

// Every command of the tool, in the order --help lists them.
const Command kCommands[] = {
    {"cat", "cat FILE [ENTRY]          print a document from a container, a save or a plain file", runCat},
    {"pack", "pack IN.xml OUT.dat ENTRY  write a container holding one document", runPack},
    {"dump-layout", "dump-layout FILE           print the node tree a layout file builds", runDumpLayout},
    {"lint", "lint [--strict] [--overlay DIR] [DATA_DIR]  check the content the game would see; file:line for each problem", runLint},
    {"check-screens", "check-screens [--lang L] [--window WxH] [--nodes]  build every screen and report texts out of their box, overlaps, nodes off the screen, missing pictures and raw keys",
     runCheckScreens},
    {"sim", "sim LEVEL [--hard] [--bot greedy | --plan FILE] [--seed S] [--runs N] [--jobs N] [--json FILE] [--from-save DIR] | sim --replay FILE  play a level headless",
     runSim},
    {"picture", "picture LEVEL [--hard] [--runs N] [--seed S] [--cell C] -o FILE.png|svg  draw a level: routes, places, ranges, where N bot runs killed and leaked", runPicture},
    {"chart", "chart [--runs N] [--seed S] -o FILE.png|svg  the campaign's balance: win rates, stars and lives per level against the goals, and a wave chart per level", runChart},
    {"sweep", "sweep LEVEL --set FILE:ATTR=A..B[:STEP] [--set ...] [--runs N] [--hard] [--jobs N] [-o FILE.svg]  win rate and stars over a grid of values",
     runSweep},
};

// Serves --help as well as a missing or unknown command, so the caller picks the exit status: 0
// for the first, 2 for the others.
void usage() {
    std::puts("usage: palisade-tool [--version] [--data-dir DIR] [--overlay DIR] [--save-dir DIR] COMMAND [ARGS]\n");
    for (const auto& c : kCommands) std::printf("  %s\n", c.usage);
}

}  // namespace

// Global options are taken out wherever they stand, even after the command name, and the other
// words keep their order. With "sim 3 --save-dir out --hard" the writable path becomes out and
// runSim gets 3 and --hard.
int main(int argc, char** argv) {
    auto& files = eng::FileUtils::getInstance();
    // Set before the options are read, so that a --data-dir replaces this default.
    files.setDataRoot(defaultDataDir(PALISADE_DEFAULT_DATA));
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i, captured by reference, on to the value, so the loop's own ++i then steps past
        // it. The next word is taken even if it starts with dashes.
        auto value = [&](const char* flag) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "palisade-tool: %s needs a value\n", flag);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--data-dir" || a == "--overlay" || a == "--save-dir") {
            const char* v = value(a.c_str());
            if (!v) return 2;
            if (a == "--data-dir") files.setDataRoot(v);
            else if (a == "--overlay") files.setOverlayRoot(v);
            else files.setWritablePath(v);
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else if (a == "--version") {
            std::printf("palisade-tool %s\n", PALISADE_VERSION);
            return 0;
        } else {
            // Options not known here, such as --seed, are kept for the command to interpret.
            rest.push_back(a);
        }
    }
    if (rest.empty()) {
        usage();
        return 2;
    }
    for (const auto& c : kCommands) {
        // rest holds at least one word here; with nothing after the name the range is empty and
        // the command gets no arguments.
        if (rest[0] == c.name) return c.run(ToolArgs(rest.begin() + 1, rest.end()));
    }
    std::fprintf(stderr, "palisade-tool: unknown command '%s'\n", rest[0].c_str());
    usage();
    return 2;
}
