#pragma once
// BattleLog: the battle's diagnostics ("duplicate routes by index...",
// "wave duration [...]") go to the "battle" category of the one log at the
// debug level, so they stay out of the normal log; `palisade --log-level
// battle=debug` (or `debug` for everything) shows them, each line as
// "battle: wave duration [3.000000]".
inline constexpr const char* kBattleLogCategory = "battle";

void battleLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
