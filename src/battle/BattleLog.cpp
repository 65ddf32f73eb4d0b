#include "battle/BattleLog.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

namespace {
BattleLogSink& sink() {
    static BattleLogSink s;
    return s;
}
}  // namespace

BattleLogSink setBattleLogSink(BattleLogSink s) { return std::exchange(sink(), std::move(s)); }

void battleLog(const char* format, ...) {
    if (!sink()) return;
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    sink()(buffer);
}
