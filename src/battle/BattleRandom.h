#pragma once
// The battle's random draws. Game randomness comes from the C generator, so
// a seeded battle replays exactly; visual randomness has its own generators.
#include <cstdlib>

// Uniform in [0, 1).
inline float randomUnit() { return float(double(std::rand()) / 2147483648.0); }
// Uniform in [-1, 1).
inline float randomSigned() { return randomUnit() * 2.f - 1.f; }
