/*
 * Filters messages by level and sends those that pass to one destination: an installed sink, else
 * the log file, else stderr. Each call checks its level first, so a dropped message is never
 * formatted. The thresholds, sink and file are function-local statics shared by the setters and
 * the writing path. Level text is parsed whole before any level changes.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace eng {

namespace {

// Built at first use, so code that runs during static initialisation can already log.
LogSink& sink() {
    static LogSink s;
    return s;
}

LogLevel& threshold() {
    static LogLevel level = LogLevel::Warning;
    return level;
}

// The categories that have a level of their own.
std::map<std::string, LogLevel, std::less<>>& categoryLevels() {
    static std::map<std::string, LogLevel, std::less<>> levels;
    return levels;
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

// vsnprintf uses up the argument list it reads, so the measuring pass gets a copy and the writing
// pass the original. For "%d" with 42 the first pass returns 2, the buffer gets 3 bytes to hold
// the terminator, and the string keeps 2. A negative result gives an empty string.
std::string format(const char* pattern, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    std::vector<char> buf(n > 0 ? size_t(n) + 1 : 1);
    std::vsnprintf(buf.data(), buf.size(), pattern, args);
    return std::string(buf.data(), n > 0 ? size_t(n) : 0);
}

void write(std::string_view line) {
    if (sink()) {
        sink()(line);
        return;
    }
    std::FILE* out = logFile().file ? logFile().file : stderr;
    // A string_view need not end in a zero, so its length goes in as the precision. The newline is
    // added here; a sink gets the bare line.
    std::fprintf(out, "%.*s\n", int(line.size()), line.data());
    std::fflush(out);
}

}  // namespace

void setLogLevel(LogLevel level) { threshold() = level; }

LogLevel getLogLevel() { return threshold(); }

void setLogLevel(std::string_view category, LogLevel level) {
    if (category.empty()) threshold() = level;
    else categoryLevels().insert_or_assign(std::string(category), level);
}

void resetLogLevels() {
    threshold() = LogLevel::Warning;
    categoryLevels().clear();
}

// Error is 0 and Debug is 3: at the default Warning, 1, an Error passes and an Info, 2, is
// dropped.
bool logEnabled(LogLevel level) { return int(level) <= int(threshold()); }

bool logEnabled(std::string_view category, LogLevel level) {
    const auto& levels = categoryLevels();
    // The empty category is never stored in the map, so it always ends up at the general
    // threshold.
    auto found = levels.find(category);
    return int(level) <= int(found == levels.end() ? threshold() : found->second);
}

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

namespace {

// "LEVEL" and "CATEGORY=LEVEL" parts joined by ",", the general one with an
// empty category.
bool parseLogLevels(std::string_view text, std::vector<std::pair<std::string_view, LogLevel>>& parts) {
    // For "warning,battle=debug" the first comma is at 7: "warning" is stored with an empty
    // category, 8 characters are cut, and "battle=debug" splits at its "=". Empty text or a
    // trailing comma leaves an empty part, which names no level and fails. The stored views point
    // into the caller's text.
    while (true) {
        const size_t comma = text.find(',');
        std::string_view part = text.substr(0, comma);
        std::string_view category;
        if (const size_t equals = part.find('='); equals != std::string_view::npos) {
            category = part.substr(0, equals);
            part = part.substr(equals + 1);
            if (category.empty()) return false;
        }
        LogLevel level;
        if (!logLevelFromName(part, level)) return false;
        parts.emplace_back(category, level);
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

}  // namespace

bool applyLogLevels(std::string_view text) {
    std::vector<std::pair<std::string_view, LogLevel>> parts;
    if (!parseLogLevels(text, parts)) return false;
    for (const auto& [category, level] : parts) setLogLevel(category, level);
    return true;
}

bool logLevelsValid(std::string_view text) {
    std::vector<std::pair<std::string_view, LogLevel>> parts;
    return parseLogLevels(text, parts);
}

void log(std::string_view line) { log(LogLevel::Warning, line); }

void log(LogLevel level, std::string_view line) {
    if (logEnabled(level)) write(line);
}

void logf(const char* pattern, ...) {
    if (!logEnabled(LogLevel::Warning)) return;
    va_list args;
    va_start(args, pattern);
    write(format(pattern, args));
    va_end(args);
}

void logAt(LogLevel level, const char* pattern, ...) {
    if (!logEnabled(level)) return;
    va_list args;
    va_start(args, pattern);
    write(format(pattern, args));
    va_end(args);
}

void logIn(std::string_view category, LogLevel level, const char* pattern, ...) {
    if (!logEnabled(category, level)) return;
    va_list args;
    va_start(args, pattern);
    logInV(category, level, pattern, args);
    va_end(args);
}

void logInV(std::string_view category, LogLevel level, const char* pattern, va_list args) {
    // Tested again because callers that hold a va_list enter here directly.
    if (!logEnabled(category, level)) return;
    if (category.empty()) {
        write(format(pattern, args));
        return;
    }
    std::string line(category);
    line += ": ";
    line += format(pattern, args);
    write(line);
}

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
    // The new file is opened before the old one is closed, so a failed open leaves the current
    // destination working.
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) return false;
    if (current.file) std::fclose(current.file);
    current.file = file;
    return true;
}

}  // namespace eng
