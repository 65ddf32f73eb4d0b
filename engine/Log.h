#pragma once
// The engine log: one line per message, each with a level. Lines below the
// current level are dropped before they are composed; the rest go to the
// sink (stderr, a file, or what a test installs).
//
//   eng::setLogLevel(eng::LogLevel::Debug);   // palisade --log-level debug
//   eng::setLogFile("/tmp/palisade.log");      // palisade --log FILE
//   eng::logAt(eng::LogLevel::Info, "window %dx%d", w, h);
//
// The default level is Warning: the failures the engine and the loaders
// report (missing files, unknown types) show, the chatter does not.
// Diagnostics kept out of the log on purpose are written at Debug.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Error, Warning, Info, Debug };

// The level below which lines are dropped (default Warning).
void setLogLevel(LogLevel level);
LogLevel getLogLevel();
bool logEnabled(LogLevel level);
// "error", "warning", "info", "debug"; false for any other name.
bool logLevelFromName(std::string_view name, LogLevel& level);

// Writes one line at Warning, the level of the engine's own failure lines.
void log(std::string_view line);
void log(LogLevel level, std::string_view line);
// printf-style conveniences: logf at Warning, logAt at any level.
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logAt(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Replaces the sink; an empty function restores stderr (or the log file).
// Returns the old sink.
using LogSink = std::function<void(std::string_view)>;
LogSink setLogSink(LogSink sink);
// Lines go to this file (appended, flushed line by line) instead of stderr;
// an empty path goes back to stderr. False, with stderr kept, when the file
// cannot be opened.
bool setLogFile(const std::string& path);

// Debug lines: "debug: " + line through log(), only while debug logging is
// on (off by default; `palisade --verbose` turns it on).
void logDebug(std::string_view line);
void setDebugLogEnabled(bool enabled);
bool isDebugLogEnabled();

}  // namespace eng
