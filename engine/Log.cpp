/*
 * Filters log lines by level and writes each to one destination: an installed sink, else the log
 * file, else stderr. The printf-style functions format through vlog() and join the plain ones in
 * log(level, line), where the destination is chosen. Level, sink, file and debug switch are
 * process-wide state without locking.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace eng {

namespace {

// A function-local static is built on first use, so logging also works from the constructors of
// other static objects.
LogSink& sink() {
    static LogSink s;
    return s;
}

LogLevel& threshold() {
    static LogLevel level = LogLevel::Warning;
    return level;
}

// The log file, when one is set; closed when another replaces it.
struct LogFile {
    std::FILE* file = nullptr;
    ~LogFile() {
        if (file) std::fclose(file);
    }
};

LogFile& logFile() {
    static LogFile f;
    return f;
}

// Formats in two passes, first to measure and then to write. The first pass uses up its va_list,
// hence the copy. For "ab" n is 2, the buffer holds 3 chars with the terminator, and the line
// passed on has 2. A formatting error gives an empty line.
void vlog(LogLevel level, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> buf(n > 0 ? size_t(n) + 1 : 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    log(level, std::string_view(buf.data(), n > 0 ? size_t(n) : 0));
}

}  // namespace

void setLogLevel(LogLevel level) { threshold() = level; }

LogLevel getLogLevel() { return threshold(); }

// Levels grow more talkative with their value: at Warning (1), Error (0) passes and Info (2) does
// not.
bool logEnabled(LogLevel level) { return int(level) <= int(threshold()); }

// The match is exact and case-sensitive; level is left untouched when the name is unknown.
bool logLevelFromName(std::string_view name, LogLevel& level) {
    static const std::pair<std::string_view, LogLevel> kNames[] = {
        {"error", LogLevel::Error}, {"warning", LogLevel::Warning}, {"info", LogLevel::Info}, {"debug", LogLevel::Debug}};
    for (const auto& [text, value] : kNames) {
        if (name == text) {
            level = value;
            return true;
        }
    }
    return false;
}

void log(std::string_view line) { log(LogLevel::Warning, line); }

void log(LogLevel level, std::string_view line) {
    if (!logEnabled(level)) return;
    if (sink()) {
        sink()(line);
        return;
    }
    std::FILE* out = logFile().file ? logFile().file : stderr;
    // The explicit length is needed because a string_view need not end in a zero byte.
    std::fprintf(out, "%.*s\n", int(line.size()), line.data());
    std::fflush(out);
}

void logf(const char* format, ...) {
    if (!logEnabled(LogLevel::Warning)) return;
    va_list args;
    va_start(args, format);
    vlog(LogLevel::Warning, format, args);
    va_end(args);
}

void logAt(LogLevel level, const char* format, ...) {
    // Tested before formatting, so a dropped line costs no more than this comparison.
    if (!logEnabled(level)) return;
    va_list args;
    va_start(args, format);
    vlog(level, format, args);
    va_end(args);
}

namespace {
bool& debugEnabled() {
    static bool enabled = false;
    return enabled;
}
}  // namespace

// Has its own switch, but the line then goes out at Warning, so it shows at the default level and
// is dropped at Error.
void logDebug(std::string_view line) {
    if (!debugEnabled()) return;
    std::string text = "debug: ";
    text.append(line);
    log(text);
}

void setDebugLogEnabled(bool enabled) { debugEnabled() = enabled; }

bool isDebugLogEnabled() { return debugEnabled(); }

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

bool setLogFile(const std::string& path) {
    LogFile& current = logFile();
    if (path.empty()) {
        if (current.file) std::fclose(current.file);
        current.file = nullptr;
        return true;
    }
    // The new file is opened before the old one is closed, so a failure leaves the current
    // destination in use.
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) return false;
    if (current.file) std::fclose(current.file);
    current.file = file;
    return true;
}

}  // namespace eng
