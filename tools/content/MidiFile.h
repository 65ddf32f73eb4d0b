#pragma once
// MidiFile: a score as a standard MIDI file (format 1): a tempo track, then
// one track per part with its instrument, mix settings and notes. A looping
// piece is written several passes in a row, so a later pass begins with the
// echoes of the one before, as it sounds when the game repeats it; a tail
// of silence after the last pass lets the last notes ring out.
#include <cstdint>
#include <string>
#include <vector>

#include "content/Score.h"

namespace content {

struct MidiOptions {
    int passes = 1;
    int64_t tailTicks = 0;
    // Parts of these layers play, besides the parts of no layer.
    std::vector<std::string> layers;
};

// The file's bytes; empty with an error when the parts need more than the
// fifteen melodic channels.
std::string midiBytes(const Score& score, const MidiOptions& options, std::string& error);

}  // namespace content
