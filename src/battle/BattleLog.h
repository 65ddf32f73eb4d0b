#pragma once
// BattleLog: the battle's diagnostics ("duplicate routes by index...",
// "wave duration [...]"). They are kept out of the normal engine log: a
// tool or a test that wants them installs a sink, otherwise they go to the
// engine log at the debug level (palisade --log-level debug).
#include <functional>
#include <string_view>

using BattleLogSink = std::function<void(std::string_view)>;

// Replaces the sink (empty: drop everything); returns the old one.
BattleLogSink setBattleLogSink(BattleLogSink sink);
void battleLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
