#pragma once
// ReplayStore: the replays kept in the save folder's "replays/". Every
// battle's replay is written there as "last_<date>-<n>.txt" and only the
// newest 20 of those stay; the best run of each level and mode is kept
// apart ("best_level3.txt", "best_level3_hard.txt"), and a replay the
// player saves is copied to "saved_level3_<date>.txt", which nothing
// removes. Every file is written whole and renamed into place; a failure is
// logged and leaves the save and the other replays as they were.
#include <string>
#include <vector>

#include "battle/replay/Replay.h"

class ReplayStore {
public:
    static constexpr size_t kKeptRuns = 20;

    // The folder, "<save folder>/replays/".
    static std::string folder();
    // Writes a finished battle's replay, drops the oldest runs over the
    // limit and keeps it as the level's best when it beats the one there.
    // Returns the path written, empty on failure.
    static std::string record(const Replay& replay);
    // Writes a replay under a name the player keeps; the new path, or empty
    // on failure.
    static std::string keep(const Replay& replay);
    // The newest runs first ("last_" files only).
    static std::vector<std::string> runs();
    static std::string bestPath(int level, GameMode mode);
    // True when `a` is a better run than `b`: won first, then stars, lives
    // and (for the endless level) waves survived.
    static bool better(const Replay& a, const Replay& b);
};
