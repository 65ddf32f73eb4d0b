#pragma once
// WaveBoard: what the wave generator asks of the battle: announce, start and
// finish waves, and put each released creep on a route. The game board
// implements it.
#include <string>

#include "battle/RouteSubType.h"
#include "battle/WaveInfo.h"
#include "engine/Color.h"

class WaveBoard {
public:
    virtual ~WaveBoard() = default;
    // A wave's waiting time begins; the board pauses the generator.
    virtual void onPredelayWave(const WaveInfo& wave, float delay) = 0;
    virtual void onStartWave(const WaveInfo& wave) = 0;
    virtual void onFinishWave() = 0;
    virtual void onFinishWaves() = 0;
    virtual void createCreep(const std::string& name, RouteSubType subType, unsigned routeIndex, unsigned cost, float rate,
                             const eng::Color3B& color) = 0;
};
