#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace eng {

namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
}  // namespace

void log(std::string_view line) {
    if (sink()) {
        sink()(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}

void logf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> buf(n > 0 ? size_t(n) + 1 : 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    va_end(args);
    log(std::string_view(buf.data(), n > 0 ? size_t(n) : 0));
}

namespace {
bool& debugEnabled() {
    static bool enabled = false;
    return enabled;
}
}  // namespace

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

}  // namespace eng
