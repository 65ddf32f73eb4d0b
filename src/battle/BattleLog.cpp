/*
 * Passes printf-style arguments on to the engine's log as a va_list.
 */
#include "battle/BattleLog.h"

#include <cstdarg>

#include "engine/Log.h"

void battleLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    eng::logInV(kBattleLogCategory, eng::LogLevel::Debug, format, args);
    va_end(args);
}
