#pragma once
// FinishLevelParams: the result of a level, handed to the battle screen when
// the level ends.
#include <cstdint>
#include <string>

struct FinishLevelParams {
    int32_t spare = 0;       // unused
    int32_t scoresKills = 0; // money earned from kills
    int32_t scoresSpent = 0; // spent on towers: building and upgrades, less sale refunds
    int32_t livesLeft = 0;
    int32_t livesStart = 0;
    int32_t stars = 0;       // 0 to 3
    // An endless level: the waves survived (-1 on other levels), the best
    // kept so far and whether this run beat it.
    int32_t wavesSurvived = -1;
    int32_t bestWaves = 0;
    bool newBest = false;
    // A chosen challenge won: its id, and whether its badge is new.
    std::string challengeWon;
    bool newBadge = false;
};
