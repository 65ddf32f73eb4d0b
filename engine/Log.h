#pragma once
// The engine log: one line per message. Tests can capture it.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// Writes one line to the engine log (stderr unless a sink is installed).
void log(std::string_view line);
// printf-style convenience over log().
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Replaces the sink; an empty function restores stderr. Returns the old sink.
using LogSink = std::function<void(std::string_view)>;
LogSink setLogSink(LogSink sink);

// Debug lines: "debug: " + line through log(), only while debug logging is
// on (off by default; `palisade --verbose` turns it on).
void logDebug(std::string_view line);
void setDebugLogEnabled(bool enabled);
bool isDebugLogEnabled();

}  // namespace eng
