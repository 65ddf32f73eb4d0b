/*
 * Holds one shared state, the cosmetic source and a count of open battle scopes, and chooses the
 * generator from it at each draw.
 */
#include "framework/ValueRandom.h"

#include <cstdlib>

namespace valueRandom {

namespace {

struct State {
    Source cosmetic = nullptr;
    int battleDepth = 0;
};

State& state() {
    static State s;
    return s;
}

double battleUnit() { return double(std::rand()) / 2147483648.0; }

}  // namespace

void setCosmeticSource(Source source) { state().cosmetic = source; }

double unit() {
    if (state().battleDepth > 0 || !state().cosmetic) return battleUnit();
    return state().cosmetic();
}

BattleDraws::BattleDraws() { ++state().battleDepth; }
// Leaving an inner scope takes the count from 2 to 1, so draws stay with the battle.
BattleDraws::~BattleDraws() { --state().battleDepth; }

}  // namespace valueRandom
