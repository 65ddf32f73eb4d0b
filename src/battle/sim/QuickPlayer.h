#pragma once
// QuickPlayer: the lightest player for the simulator, for runs that want
// many battles rather than good ones (the level fuzzer). It calls every
// wave as soon as it is announced and, each frame, builds the next open
// tower family in turn on the first free place, until a build fails (no
// free place, or not enough money); then it only calls waves. It weighs
// nothing, so a frame costs it next to nothing.
#include <string>
#include <vector>

#include "battle/sim/BattleSim.h"

// A quick run of a level, the one the level fuzzer makes: ten battle
// seconds in frames of 0.1 s.
inline SimOptions quickRun(int level) { return {.level = level, .seed = 1, .dt = 0.1f, .maxTime = 10}; }

class QuickPlayer : public SimPlayer {
public:
    void start(BattleSim& sim) override;
    void act(BattleSim& sim) override;

private:
    std::vector<std::string> families_;
    size_t next_ = 0;
    bool done_ = false;
};
