/*
 * Draws numbers from one shared 64-bit state, which unit steps and range uses through unit; range
 * leaves the state alone when hi <= lo.
 */
#include "framework/CosmeticRandom.h"

uint64_t CosmeticRandom::state_ = 0x9e3779b97f4a7c15ull;

// Zero is replaced because xorshift maps zero to itself, and every draw would then be 0.
void CosmeticRandom::seed(uint64_t value) { state_ = value ? value : 0x9e3779b97f4a7c15ull; }

float CosmeticRandom::unit() {
    // xorshift64*: plenty for pictures, and independent of rand().
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const uint64_t r = state_ * 0x2545f4914f6cdd1dull;
    // The top 24 bits fit a float exactly, so the result cannot round up to 1.
    return float(double(r >> 40) / double(1ull << 24));
}

int CosmeticRandom::range(int lo, int hi) {
    if (hi <= lo) return lo;
    const int span = hi - lo + 1;
    int v = lo + int(unit() * float(span));
    return v > hi ? hi : v;
}
