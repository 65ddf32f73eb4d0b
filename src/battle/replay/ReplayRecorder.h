#pragma once
// ReplayRecorder: writes down a battle as it is played. The battle screen
// (or the simulator) gives it the level's facts when the level starts,
// every board operation with the battle frame it was made before, and, after
// each battle step, the wave and score counters, from which it keeps the
// per-wave lines; at the end it holds the whole Replay.
//
//   recorder.begin(level, mode, seed, "none");
//   recorder.note(frame, "build", {"p3", "arrow"});
//   recorder.afterStep(frame + 1, wave, lives, money, kills, leaked);
//   recorder.end(won, stars, wavesSurvived);   // then ReplayStore::record(recorder.replay())
#include <string>
#include <vector>

#include "battle/replay/Replay.h"

class ReplayRecorder {
public:
    // The towers' upgrade levels and gear are read from the save as it is now.
    void begin(int level, GameMode mode, uint32_t seed, const std::string& challenge, float difficulty);
    void note(long frame, const std::string& name, std::vector<std::string> args);
    void afterStep(long frames, int wave, int lives, int money, int kills, int leaked);
    void end(bool won, int stars, int wavesSurvived);

    bool recording() const { return started_ && !replay_.finished; }
    const Replay& replay() const { return replay_; }

    // The game's version, which every replay names.
    static std::string gameVersion();
    // The upgrade levels of the towers ("arrow 1 ice 2") and the gear on
    // them ("tower kind level") as the save holds them now.
    static std::string towerLevels();
    static std::vector<std::string> towerGear();

private:
    Replay replay_;
    bool started_ = false;
    int wave_ = 0;
    int lives_ = 0, money_ = 0, kills_ = 0, leaked_ = 0;
    int killsBefore_ = 0, leakedBefore_ = 0;
    void closeWave();
};
