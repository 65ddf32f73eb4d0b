#pragma once
// CosmeticRandom: the random numbers of things that are only looked at or
// heard (splash offsets, crystal rings, the battle and map music, the
// loading phrases, where chests fall and what they hold). It
// never touches the C generator the battle draws from, so a seeded battle
// plays the same with a window, headless and in the simulator.
#include <cstdint>

class CosmeticRandom {
public:
    // Uniform in [0, 1).
    static float unit();
    // Uniform in [-1, 1).
    static float signedUnit() { return unit() * 2.f - 1.f; }
    // Uniform integer in [lo, hi]; lo when hi < lo.
    static int range(int lo, int hi);
    static void seed(uint64_t value);

private:
    static uint64_t state_;
};
