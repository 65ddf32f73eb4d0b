#pragma once
// GameMode: the two ways a level can be played.
#include <cstdint>

enum GameMode : int32_t {
    kGameModeNormal = 0,
    kGameModeHard = 1,
};
