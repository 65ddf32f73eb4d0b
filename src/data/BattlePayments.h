#pragma once
// BattlePayments: the battle money the player earns besides kills, each a
// payment through Trade (never stored: battle money lives for one level).
// A wave called early pays the part of the level's bonus that its countdown
// had left: int((1 - elapsed / duration) * max), elapsed clamped to the
// countdown; a countdown of a thousandth of a second or less, or a bonus of
// 0, pays nothing. A decoration cleared by its last tap pays its "scores".
#include "data/Trade.h"

class BattlePayments {
public:
    static int earlyWaveBonus(float elapsed, float duration, int max);
    // Refused (Unavailable) when the bonus is 0.
    static Trade earlyWaveCall(float elapsed, float duration, int max);
    static Trade decorationCleared(int scores);
};
