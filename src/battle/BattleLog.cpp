#include "battle/BattleLog.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

#include "engine/Log.h"

namespace {
BattleLogSink& sink() {
    static BattleLogSink s;
    return s;
}
}  // namespace

BattleLogSink setBattleLogSink(BattleLogSink s) { return std::exchange(sink(), std::move(s)); }

void battleLog(const char* format, ...) {
    // Without a sink they join the engine log at the debug level.
    if (!sink() && !eng::logEnabled(eng::LogLevel::Debug)) return;
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (sink()) sink()(buffer);
    else eng::log(eng::LogLevel::Debug, buffer);
}
