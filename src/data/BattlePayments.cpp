/*
 * Works out what a battle event is worth and returns it as a Trade on which run() has not been
 * called here.
 */
#include "data/BattlePayments.h"

#include <algorithm>

#include "data/ScoreCounter.h"

int BattlePayments::earlyWaveBonus(float elapsed, float duration, int max) {
    // Written as a negation so that a NaN duration is turned away too, before the division.
    if (!(duration > 0.001f)) return 0;
    const float f = std::clamp(elapsed / duration, 0.f, 1.f);
    // The fraction is dropped: 5 s into a 20 s countdown with a max of 50 gives 0.75 * 50 = 37.5,
    // paid as 37.
    return int((1 - f) * float(max));
}

Trade BattlePayments::earlyWaveCall(float elapsed, float duration, int max) {
    const int bonus = earlyWaveBonus(elapsed, duration, max);
    return Trade::pay(kScoreBattleMoney, bonus, false).require(bonus > 0, TradeRefusal::Unavailable);
}

Trade BattlePayments::decorationCleared(int scores) { return Trade::pay(kScoreBattleMoney, scores, false); }
