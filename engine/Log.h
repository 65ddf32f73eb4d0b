#pragma once
// The one log of the game: one line per message, each with a level and a
// category. The general category has no name; named categories ("battle",
// "layout", "statistic", "gear") group a subsystem's lines and can be switched
// on their own. Lines below their category's level are dropped before they
// are composed; the rest go to the sink (stderr, a file, or what a test
// installs), a named category's lines with its name in front:
//
//   eng::setLogLevel(eng::LogLevel::Debug);              // palisade --log-level debug
//   eng::setLogLevel("battle", eng::LogLevel::Debug);    // palisade --log-level battle=debug
//   eng::setLogFile("/tmp/palisade.log");                 // palisade --log FILE
//   eng::logAt(eng::LogLevel::Info, "window %dx%d", w, h);          // "window 800x600"
//   eng::logIn("battle", eng::LogLevel::Debug, "wave duration [%f]", 3.0);
//                                                         // "battle: wave duration [3.000000]"
//
// The default level is Warning: the failures the engine and the loaders
// report (missing files, unknown types) show, the chatter does not.
// Diagnostics kept out of the log on purpose are written at Debug.
#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Error, Warning, Info, Debug };

// The general level (default Warning); every category without a level of
// its own follows it.
void setLogLevel(LogLevel level);
LogLevel getLogLevel();
// One category's own level, whatever the general level is.
void setLogLevel(std::string_view category, LogLevel level);
// Back to Warning for everything: the general level, no category levels.
void resetLogLevels();
bool logEnabled(LogLevel level);
bool logEnabled(std::string_view category, LogLevel level);
// "error", "warning", "info", "debug"; false for any other name.
bool logLevelFromName(std::string_view name, LogLevel& level);
// Sets levels from text: "LEVEL" for the general level, "CATEGORY=LEVEL"
// for one category, several joined by "," ("warning,battle=debug"). False,
// with nothing changed, when a part names no level or an empty category;
// logLevelsValid checks such a text without applying it.
bool applyLogLevels(std::string_view text);
bool logLevelsValid(std::string_view text);

// Writes one line of the general category at Warning, the level of the
// engine's own failure lines.
void log(std::string_view line);
void log(LogLevel level, std::string_view line);
// printf-style conveniences: logf at Warning, logAt at any level.
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logAt(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A line of a named category, written as "category: line" (an empty
// category is the general one: the line as it is).
void logIn(std::string_view category, LogLevel level, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void logInV(std::string_view category, LogLevel level, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));

// Replaces the sink; an empty function restores stderr (or the log file).
// The sink gets each line as it would be written. Returns the old sink.
using LogSink = std::function<void(std::string_view)>;
LogSink setLogSink(LogSink sink);
// Lines go to this file (appended, flushed line by line) instead of stderr;
// an empty path goes back to stderr. False, with stderr kept, when the file
// cannot be opened.
bool setLogFile(const std::string& path);

}  // namespace eng
