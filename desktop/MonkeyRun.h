#pragma once
// MonkeyRun: the --monkey flag's random input over the running game. It
// presses the game's bound keys (the key table, with Space, Enter and the
// digits besides; the screenshot key left out, since it writes files, and
// Escape, which is the monkey's rarer back key) and taps, drags and turns the wheel every frame from the first
// scene on, headless or in a window. At the end it prints one line of what
// it did, which the monkey test and `make monkey` read:
//
//   monkey: seed 7, 3000 frames, 50.0 game seconds, 412 taps (203 on buttons), 98 drags, ...
#include <cstdint>
#include <string>

#include "engine/InputMonkey.h"

namespace eng {
class Director;
}

class MonkeyRun {
public:
    explicit MonkeyRun(uint32_t seed);
    ~MonkeyRun();

    // Feeds the monkey before each frame's updates (the director's scheduler
    // calls it first), so a seeded offscreen window replays a headless run.
    void start(eng::Director& director);
    // Lifts fingers still down and stops feeding.
    void stop(eng::Director& director);

    std::string summary(float frameSeconds) const;

private:
    uint32_t seed_;
    eng::InputMonkey monkey_;
    bool started_ = false;
};
