/*
 * Turns the program's arguments into a CommandLineOptions by looking each flag up in one table,
 * and builds the help text from the same rows, so both know the same flags. The parser separates a
 * flag from its value, finds the row and calls its apply, which checks the text and writes the
 * field. Arguments are handled from left to right: a repeated value option overwrites the earlier
 * value, while log levels add up. The first bad argument ends the parse, and whatever was stored
 * before it stays in options.
 */
#include "desktop/CommandLine.h"

#include <charconv>
#include <functional>
#include <limits>

#include "engine/Log.h"

namespace {

// Takes plain decimal digits only. T may be a signed type, as for --level, and from_chars would
// then accept "-5", so the first character must be a digit.
template <class T>
bool parseUnsigned(const std::string& text, T& out) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up: "12x" stops at the x and is refused. A number too large for
    // T sets ec, and out keeps its old value.
    return ec == std::errc() && end == text.data() + text.size();
}

// WIDTHxHEIGHT, both positive.
bool parseWindowSize(const std::string& text, int& w, int& h) {
    // Splits at the first x, so "1280x720x2" leaves "720x2" for the height, which parseUnsigned
    // refuses. A missing side gives an empty string and fails the same way.
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    unsigned uw = 0, uh = 0;
    if (!parseUnsigned(text.substr(0, x), uw) || !parseUnsigned(text.substr(x + 1), uh)) return false;
    if (uw == 0 || uh == 0 || uw > 16384 || uh > 16384) return false;
    // Both sides are at most 16384 here, so the conversion to int loses nothing, and a refused
    // size leaves w and h as they were.
    w = int(uw);
    h = int(uh);
    return true;
}

// A text value; an empty one is refused.
auto text(std::string CommandLineOptions::*field) {
    // Makes the apply function for a string field; the member pointer is captured by value because
    // the table's function outlives this call. The field is written before the check, so a refused
    // empty value has already replaced the old one.
    return [field](CommandLineOptions& o, const std::string& v) {
        o.*field = v;
        return !v.empty();
    };
}

// Log levels ("debug", "battle=debug,layout=info") after those given before.
bool addLogLevels(CommandLineOptions& o, const std::string& v) {
    if (!eng::logLevelsValid(v)) return false;
    // Checked before it is joined, so a bad list leaves the earlier levels untouched. "--verbose
    // --log-level battle=info" ends as "debug,battle=info".
    if (!o.logLevel.empty()) o.logLevel += ",";
    o.logLevel += v;
    return true;
}

// One row of the table. valueName decides whether the parser fetches a value at all; the apply of
// a switch is handed an empty string and ignores it.
struct Option {
    const char* flag;
    const char* valueName;  // null: a switch without a value
    const char* help;
    // Stores the value; false when it is malformed.
    std::function<bool(CommandLineOptions&, const std::string&)> apply;
};

// Built on the first call and constant from then on, so the parser can hold a pointer to a row
// while it works. The order of the rows is the order of the help text.
const std::vector<Option>& optionTable() {
    static const std::vector<Option> table = {
        {"--help", nullptr, "show this text and exit",
         [](CommandLineOptions& o, const std::string&) { o.showHelp = true; return true; }},
        {"--version", nullptr, "print the version and exit",
         [](CommandLineOptions& o, const std::string&) { o.showVersion = true; return true; }},
        {"--headless", nullptr, "run without a window, as fast as the frames go",
         [](CommandLineOptions& o, const std::string&) { o.headless = true; return true; }},
        {"--frames", "N", "stop after N frames (default: no limit)",
         [](CommandLineOptions& o, const std::string& v) { return parseUnsigned(v, o.frames); }},
        {"--seed", "N", "seed the random generator with N (default: the clock)",
         [](CommandLineOptions& o, const std::string& v) {
             // Parsed into a local first, so the optional stays unset when the number is malformed
             // instead of holding a 0 that nobody gave.
             unsigned seed = 0;
             if (!parseUnsigned(v, seed)) return false;
             o.seed = seed;
             return true;
         }},
        {"--data-dir", "DIR", "read the game data from DIR",
         text(&CommandLineOptions::dataDir)},
        {"--overlay", "DIR", "look for data files in DIR before the data directory",
         text(&CommandLineOptions::overlayDir)},
        {"--save-dir", "DIR", "keep saves and settings in DIR",
         text(&CommandLineOptions::saveDir)},
        {"--script", "FILE", "feed the touches and keys of FILE (headless input script)",
         text(&CommandLineOptions::scriptFile)},
        {"--window", "WxH", "window size in pixels (default 1280x720)",
         [](CommandLineOptions& o, const std::string& v) {
             o.windowGiven = true;
             return parseWindowSize(v, o.windowWidth, o.windowHeight);
         }},
        {"--fullscreen", nullptr, "start in fullscreen (F11 toggles)",
         [](CommandLineOptions& o, const std::string&) { o.fullscreen = true; return true; }},
        {"--screenshot", "FILE", "render offscreen and write the last frame to FILE (PNG)",
         text(&CommandLineOptions::screenshotFile)},
        {"--level", "N", "start at the loading scene of level N (splash, title and map skipped)",
         [](CommandLineOptions& o, const std::string& v) {
             // Read as an int, so a number beyond its range is refused here rather than wrapped
             // into a negative level.
             int level = 0;
             if (!parseUnsigned(v, level)) return false;
             o.level = level;
             return true;
         }},
        {"--hard", nullptr, "with --level: play the hard mode",
         [](CommandLineOptions& o, const std::string&) { o.hard = true; return true; }},
        {"--challenge", "ID", "with --level: play one of the level's challenges", text(&CommandLineOptions::challenge)},
        {"--dump-scene", nullptr, "after the last frame, print the design size, the scene stack and the scene's nodes",
         [](CommandLineOptions& o, const std::string&) { o.dumpScene = true; return true; }},
        {"--dump-scene-to", "FILE", "while running, rewrite FILE with that dump four times a second",
         text(&CommandLineOptions::dumpSceneFile)},
        {"--replay", "FILE", "play a battle's replay on the battle screen (keys 1, 2 and 4 or the speed buttons: x1, x2, x4); "
                             "headless, stop at its end and say whether it played as recorded",
         text(&CommandLineOptions::replayFile)},
        {"--bot", "NAME", "let a bot play the battles: greedy (the simulator's greedy bot, on the real battle screen); "
                          "tour (greedy, and round the campaign level after level, printing the memory used each time round)",
         [](CommandLineOptions& o, const std::string& v) {
             if (v != "greedy" && v != "tour") return false;
             o.bot = v;
             return true;
         }},
        {"--monkey", "SEED", "random taps, drags, wheel turns and keys every frame, from the generator seeded with SEED",
         [](CommandLineOptions& o, const std::string& v) {
             unsigned seed = 0;
             if (!parseUnsigned(v, seed)) return false;
             o.monkey = seed;
             return true;
         }},
        {"--stats", "FILE", "append the game's statistics events to FILE, one JSON object a line",
         text(&CommandLineOptions::statsFile)},
        {"--verbose", nullptr, "the same as --log-level debug: also log debug lines (statistics events among them)",
         [](CommandLineOptions& o, const std::string&) { return addLogLevels(o, "debug"); }},
        {"--demo", nullptr, "show the engine's rendering demo instead of the game",
         [](CommandLineOptions& o, const std::string&) { o.demo = true; return true; }},
        {"--log-level", "LEVEL",
         "log from this level up: error, warning (default), info or debug (with the loaders' diagnostics); "
         "CATEGORY=LEVEL for one category (battle, layout, statistic, gear), several joined by ','",
         [](CommandLineOptions& o, const std::string& v) { return addLogLevels(o, v); }},
        {"--log", "FILE", "write the log to FILE (appended) instead of the terminal",
         text(&CommandLineOptions::logFile)},
    };
    return table;
}

}  // namespace

bool parseCommandLine(const std::vector<std::string>& args, CommandLineOptions& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i], value;
        bool inlineValue = false;
        // Only the first "=" splits, so "--log-level=battle=debug" gives the value "battle=debug".
        // The value has to be copied out before the flag is cut short.
        if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag.resize(eq);
            inlineValue = true;
        }
        if (flag == "-h") flag = "--help";
        const Option* option = nullptr;
        for (const auto& o : optionTable())
            if (flag == o.flag) option = &o;
        if (!option) {
            // By now an inline value has been cut off, so the message for "--foo=1" names just
            // '--foo'. A word without a leading dash is reported as a stray argument.
            error = flag.rfind("-", 0) == 0 ? "unknown option '" + flag + "'" : "unexpected argument '" + flag + "'";
            return false;
        }
        if (!option->valueName) {
            // inlineValue, not the value's text, is tested, so "--headless=" is refused too
            // although nothing follows the sign.
            if (inlineValue) {
                error = std::string(option->flag) + " takes no value";
                return false;
            }
        } else if (!inlineValue) {
            if (i + 1 >= args.size()) {
                error = std::string(option->flag) + " needs a value " + option->valueName;
                return false;
            }
            // Moves i past the value so that the loop does not read it as a flag. It is taken as
            // it stands, even if it begins with a dash.
            value = args[++i];
        }
        // An empty inline value passes the checks above and is left to the row: "--data-dir=" is
        // refused here by text().
        if (!option->apply(options, value)) {
            error = "bad value '" + value + "' for " + option->flag;
            return false;
        }
    }
    return true;
}

std::string commandLineUsage(const std::string& program) {
    std::string text = "usage: " + program + " [OPTIONS]\n\nOptions:\n";
    for (const auto& o : optionTable()) {
        std::string left = std::string("  ") + o.flag + (o.valueName ? std::string(" ") + o.valueName : "");
        // Help starts in column 22: "  --frames N" has 12 characters and gets 10 spaces. A left
        // part of 22 or more, such as "  --dump-scene-to FILE", gets two spaces instead, so it
        // never runs into its help.
        if (left.size() < 22) left.resize(22, ' ');
        else left += "  ";
        text += left + o.help + "\n";
    }
    return text;
}
