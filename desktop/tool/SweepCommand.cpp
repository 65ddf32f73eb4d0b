// palisade-tool sweep LEVEL --set FILE:ATTR=A..B[:STEP] [--set ...] [--runs N] [--hard] [--seed S] [--jobs N]
//                    [-o FILE.svg|FILE.png]
//
// Plays a level over a grid of one or two numbers of unit or level files
// (SweepSetting.h): each value is written into an overlay folder in a
// scratch directory (the data root is never written), and the tool itself
// plays `sim LEVEL --runs N` with that overlay, so the game's own loaders
// read the value. Prints the win rate and mean stars per value as a table
// and, with -o, draws them as an SVG chart (a PNG through rsvg-convert).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Commands.h"
#include "desktop/tool/ProgressBar.h"
#include "desktop/tool/SeedRunner.h"
#include "desktop/tool/SweepChart.h"
#include "desktop/tool/SweepSetting.h"
#include "engine/FileUtils.h"

// POSIX leaves the declaration of environ to the program; spawn hands it on so that the child gets
// this process's environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Upper bound for --runs, which applies to each value of the grid and not to the whole sweep.
constexpr long kMaxRuns = 10000;

// Returns 2 so that callers can write `return usage(...)`: bad arguments exit with 2, failures
// during the work with 1.
int usage(const std::string& problem = "") {
    if (!problem.empty()) std::fprintf(stderr, "palisade-tool sweep: %s\n", problem.c_str());
    std::fprintf(stderr,
                 "usage: palisade-tool sweep LEVEL --set FILE:ATTR=A..B[:STEP] [--set FILE:ATTR=A..B[:STEP]] "
                 "[--runs N] [--hard] [--seed S] [--jobs N] [-o FILE.svg|FILE.png]\n");
    return 2;
}

// A scratch directory removed with everything in it at the end.
struct Scratch {
    // Empty when the directory could not be made; runSweep checks this before using it.
    std::string path;
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "palisade-sweep-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and path is set only
        // once the directory exists.
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of the destructor, and the
        // test skips the removal when no directory was made.
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// Runs a program with stdout and stderr sent to files; its exit code, or
// -1 when it could not start or did not exit.
int spawn(const std::vector<std::string>& argv, const std::string& out, const std::string& err, bool searchPath) {
    std::vector<char*> args;
    // The pointers lead into the strings of argv, which therefore must stay unchanged until the
    // program has been started.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // The argument array must end with a null pointer.
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These redirections take effect in the child only; the tool's own stdout and stderr stay as
    // they are for the table and the progress bar.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int started = searchPath ? posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ)
                                   : posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself instead of setting errno, so anything but 0
    // means there is no child to wait for.
    if (started != 0) return -1;
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR means waiting again.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    // A child ended by a signal has no exit code and is reported as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives an empty string for a file that cannot be opened; the tally of that is zero runs, which
// runSweep treats as a failed sim.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Wins and stars summed over the runs of a sim --json file (one run
// object a line).
struct Tally {
    int runs = 0, won = 0, stars = 0;
};

// Finds fields by plain text search rather than with a JSON parser, so it depends on the exact
// spelling, without spaces after the colons. A line {"seed":7,"result":"won","stars":2} adds one
// run, one win and two stars.
Tally tally(const std::string& json) {
    Tally t;
    std::istringstream lines(json);
    for (std::string line; std::getline(lines, line);) {
        // Lines that do not begin with a run object's seed are skipped and do not count as runs.
        if (line.rfind("{\"seed\":", 0) != 0) continue;
        ++t.runs;
        t.won += line.find("\"result\":\"won\"") != std::string::npos;
        const size_t stars = line.find("\"stars\":");
        // The 8 skips the key with its quotes and colon; atoi then stops at the first character
        // after the digits.
        if (stars != std::string::npos) t.stars += std::atoi(line.c_str() + stars + 8);
    }
    return t;
}

// The setting's name in the table and the chart: "towers/arrow1.xml damage".
std::string settingLabel(const SweepSetting& s) {
    std::string file = s.document();
    // Drops the 10 characters of the default folder, giving back the short form that --set
    // accepts; files elsewhere keep their full path.
    if (file.rfind("ini/units/", 0) == 0) file.erase(0, 10);
    return file + " " + s.attribute();
}

}  // namespace

// Checks all arguments before anything is written, then plays the grid, prints the table and last
// draws the chart. The first setting runs along the x axis and the second, if given, makes one
// series for each of its values. The first sim that fails ends the whole sweep.
int runSweep(const ToolArgs& args) {
    if (args.empty()) return usage();
    long level = 0, runs = 100, seed = 1, jobs = defaultJobs();
    if (!parseWholeNumber(args[0], level) || level < 0) return usage("LEVEL must be a level number");
    bool hard = false;
    std::vector<std::string> sets;
    std::string output;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const std::string* v = i + 1 < args.size() ? &args[i + 1] : nullptr;
        long n = 0;
        // Handled before the lookup of a value because it is the one option without one; it must
        // not swallow the next argument.
        if (a == "--hard") {
            hard = true;
            continue;
        }
        if (!v) return usage(a + " needs a value");
        ++i;
        if (a == "--set") {
            sets.push_back(*v);
        } else if (a == "-o") {
            output = *v;
        } else if (a == "--runs" || a == "--seed" || a == "--jobs") {
            // A seed may be 0, while runs and jobs start at 1; at least one run also keeps the
            // averages below from dividing by zero.
            if (!parseWholeNumber(*v, n) || n < (a == "--seed" ? 0 : 1)) return usage(a + " " + *v + ": not a number we can use");
            (a == "--runs" ? runs : a == "--seed" ? seed : jobs) = n;
        } else {
            return usage("unknown option " + a);
        }
    }
    if (sets.empty() || sets.size() > 2) return usage("give one or two --set");
    if (runs > kMaxRuns) return usage("at most " + std::to_string(kMaxRuns) + " runs");
    if (!output.empty() && !output.ends_with(".svg") && !output.ends_with(".png"))
        return usage("-o " + output + ": the chart is a .svg or .png file");

    // A level without a file would play empty to the time limit for every value.
    auto& files = eng::FileUtils::getInstance();
    // A level counts as present when either of its two file names exists, as a plain file or as a
    // container.
    const std::string levelFile = "ini/maps/map" + std::to_string(level);
    bool levelExists = false;
    for (const std::string& name : {levelFile + "_d.xml", levelFile + ".xml"})
        levelExists = levelExists || files.isFileExist(name) || files.isFileExist(containerPathFor(name));
    if (!levelExists) return usage("no level " + std::to_string(level) + " (" + levelFile + ".xml)");

    // Sized once and never grown, because the changes made in the grid loop point at its elements.
    std::vector<SweepSetting> settings(sets.size());
    for (size_t i = 0; i < sets.size(); ++i) {
        std::string error;
        if (!settings[i].parse(sets[i], error)) return usage(error);
    }
    if (settings.size() == 2 && settings[0].document() == settings[1].document() &&
        settings[0].attribute() == settings[1].attribute())
        return usage("the two --set change the same attribute");

    // Removed on each return below, the failing ones included; the overlay, the run results and
    // the sim's log all live in it.
    Scratch scratch;
    if (scratch.path.empty()) {
        std::fprintf(stderr, "palisade-tool sweep: cannot make a scratch directory\n");
        return 1;
    }
    const std::string overlay = scratch.path + "/overlay";
    std::error_code ec;
    fs::create_directories(overlay, ec);
    // A mod's overlay stays under the swept files.
    if (!files.getOverlayRoot().empty()) fs::copy(files.getOverlayRoot(), overlay, fs::copy_options::recursive, ec);
    // The path of the running program, so that the sims are played by this same binary and not by
    // another one found on the PATH.
    const std::string self = fs::read_symlink("/proc/self/exe", ec).string();

    const std::vector<double>& xs = settings[0].values();
    // With one setting a single dummy value makes the outer loop run once; the 0 is never written
    // or shown, since each use of ys checks for two settings.
    const std::vector<double> ys = settings.size() == 2 ? settings[1].values() : std::vector<double>{0};
    std::vector<SweepSeries> series(ys.size());
    ProgressBar bar("values");
    for (size_t yi = 0; yi < ys.size(); ++yi) {
        if (settings.size() == 2) series[yi].label = settingLabel(settings[1]) + " " + SweepSetting::format(ys[yi]);
        for (size_t xi = 0; xi < xs.size(); ++xi) {
            std::vector<SweepSetting::Change> changes{{&settings[0], xs[xi]}};
            if (settings.size() == 2) changes.push_back({&settings[1], ys[yi]});
            std::string error;
            // Each step overwrites the files of the one before in the same overlay, so the sims
            // have to run one after another; --jobs is passed on to each sim instead.
            if (!SweepSetting::write(overlay, changes, error)) {
                std::fprintf(stderr, "palisade-tool sweep: %s\n", error.c_str());
                return 1;
            }
            const std::string json = scratch.path + "/runs.json", log = scratch.path + "/sim.log";
            std::vector<std::string> argv{self, "--data-dir", files.getDataRoot(), "--overlay", overlay,
                                          "sim", std::to_string(level), "--runs", std::to_string(runs),
                                          "--seed", std::to_string(seed), "--jobs", std::to_string(jobs),
                                          "--json", json};
            if (hard) argv.push_back("--hard");
            // Without this, a sim that fails before writing its results would leave the previous
            // value's file to be counted again.
            fs::remove(json, ec);
            // Stdout is dropped because the results come through the JSON file; stderr goes to the
            // log, which is shown if the sim fails.
            const int code = spawn(argv, "/dev/null", log, false);
            const Tally t = tally(readFile(json));
            // A clean exit is not enough: the file must also hold exactly the number of runs asked
            // for, or the averages would rest on a partial result.
            if (code != 0 || t.runs != runs) {
                std::fprintf(stderr, "palisade-tool sweep: the sim of %s %s failed (exit %d): %s\n",
                             settingLabel(settings[0]).c_str(), SweepSetting::format(xs[xi]).c_str(), code,
                             readFile(log).c_str());
                return 1;
            }
            series[yi].x.push_back(xs[xi]);
            series[yi].winRate.push_back(double(t.won) / double(t.runs));
            series[yi].meanStars.push_back(double(t.stars) / double(t.runs));
            // Counts finished grid points: with 4 x values, the third value of the second series
            // is 1 * 4 + 2 + 1 = 7.
            bar.update(int(yi * xs.size() + xi + 1), int(xs.size() * ys.size()));
        }
    }
    bar.finish();

    const std::string mode = hard ? "hard" : "normal";
    std::printf("sweep of level %ld %s, %ld runs a value (seeds %ld to %ld)\n", level, mode.c_str(), runs, seed,
                seed + runs - 1);
    std::string header = settingLabel(settings[0]);
    if (settings.size() == 2) header += "  " + settingLabel(settings[1]);
    std::printf("%s  %6s  %s\n", header.c_str(), "won", "stars");
    // Values are padded to the width of the labels in the header, which keeps the columns below
    // their headings.
    const int firstWidth = int(settingLabel(settings[0]).size());
    const int secondWidth = settings.size() == 2 ? int(settingLabel(settings[1]).size()) : 0;
    for (size_t yi = 0; yi < ys.size(); ++yi)
        for (size_t xi = 0; xi < xs.size(); ++xi) {
            std::printf("%-*s", firstWidth, SweepSetting::format(xs[xi]).c_str());
            if (settings.size() == 2) std::printf("  %-*s", secondWidth, SweepSetting::format(ys[yi]).c_str());
            // Five characters and the percent sign fill the six that the header gives to "won".
            std::printf("  %5.1f%%  %.2f\n", 100 * series[yi].winRate[xi], series[yi].meanStars[xi]);
        }

    // The table is already printed here, so a chart that cannot be written loses no results.
    if (output.empty()) return 0;
    // Only the first setting is named in the title; the second appears with its value in the
    // legend labels.
    const std::string title = "Level " + std::to_string(level) + " (" + mode + "), " + std::to_string(runs) +
                              " runs a value: " + settingLabel(settings[0]);
    const Svg chart = sweepChart(title, settingLabel(settings[0]), series);
    std::string error;
    if (!saveSvgOrPng(chart, output, error)) {
        std::fprintf(stderr, "palisade-tool sweep: %s\n", error.c_str());
        return 1;
    }
    std::printf("chart: %s\n", output.c_str());
    return 0;
}
