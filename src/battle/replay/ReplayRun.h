#pragma once
// ReplayRun: plays a replay in the simulator, at the game's own step (one
// battle frame of 1/60 s), from an empty save given the towers' recorded
// upgrade levels (or from a copy of a player's save), and says whether the
// run gives the recorded per-wave lines and end again.
//
//   Replay replay;  loadReplay(path, replay, error);
//   ReplayCheck check = checkReplay(replay);
//   check.playable, check.why, check.matches, check.drift, check.played.linesText()
#include <string>
#include <vector>

#include "battle/replay/Replay.h"

struct ReplayCheck {
    // False when the replay cannot play the same here (another content or
    // game version, other gear), with the reason in `why`.
    bool playable = true;
    std::string why;
    Replay played;               // the run as played now
    bool matches = false;        // the same lines and end as recorded
    std::string drift;           // where it parts from the recorded run
    std::vector<std::string> problems;  // operations that could not be made
};

// The reason a replay would not play the same with the data and game here,
// or empty when it would.
std::string replayMismatch(const Replay& replay);

ReplayCheck checkReplay(const Replay& replay, const std::string& fromSave = {});

// The end line as the file has it ("end won stars 3 lives 20 frames 9120").
std::string replayEndText(const Replay& replay);
