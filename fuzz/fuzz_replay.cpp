// Fuzzes the replay file reader: any bytes give a replay or an error, and a
// replay read back from its own text is the same replay.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "battle/replay/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Replay replay;
    std::string error;
    if (!parseReplay(text, replay, error)) return 0;
    Replay again;
    if (!parseReplay(replay.toText(), again, error) || again.toText() != replay.toText()) std::abort();
    return 0;
}
