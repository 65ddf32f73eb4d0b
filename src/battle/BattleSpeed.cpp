/*
 * Compares against thresholds halfway between the speeds, so a rate slightly off 1 or 2 still
 * cycles correctly.
 */
#include "battle/BattleSpeed.h"

namespace BattleSpeed {

float next(float rate, bool tripleAllowed) {
    if (rate < 1.5f) return 2.0f;
    if (rate < 2.5f && tripleAllowed) return kTriple;
    return 1.0f;
}

float clockScale(float rate) { return rate >= kTriple ? 1.0f : rate; }

int stepsPerFrame(float rate) { return rate >= kTriple ? 3 : 1; }

}  // namespace BattleSpeed
