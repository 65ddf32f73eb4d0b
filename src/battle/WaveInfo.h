#pragma once
// WaveInfo: one wave of creeps, as six parallel queues (one entry per creep
// still to come, front first) plus the wave's timer and looks.
#include <cstdint>
#include <deque>
#include <string>

#include "battle/RouteSubType.h"
#include "data/UnitLayer.h"
#include "engine/Color.h"

struct WaveInfo {
    std::deque<std::string> creeps;     // unit definition names
    std::deque<float> delays;           // seconds after the previous creep (the first: after the start)
    std::deque<int32_t> scores;         // money per kill
    std::deque<RouteSubType> subTypes;
    std::deque<int32_t> routeIndices;   // positions in the board's route list
    std::deque<float> healthRates;
    UnitLayer routeType = UnitLayer::any;
    int32_t index = -1;
    float timer = 0;
    float currentDelay = 0;
    eng::Color3B color = eng::Color3B::white();

    bool empty() const { return creeps.empty(); }
    size_t size() const { return creeps.size(); }
    void push(const std::string& name, float delay, int32_t score, RouteSubType subType, int32_t routeIndex,
              float healthRate) {
        creeps.push_back(name);
        delays.push_back(delay);
        scores.push_back(score);
        subTypes.push_back(subType);
        routeIndices.push_back(routeIndex);
        healthRates.push_back(healthRate);
    }
    void pop() {
        creeps.pop_front();
        delays.pop_front();
        scores.pop_front();
        subTypes.pop_front();
        routeIndices.pop_front();
        healthRates.pop_front();
    }
    // The sum of the delays still queued: how long the wave takes to release.
    float duration() const {
        float sum = 0;
        for (float d : delays) sum += d;
        return sum;
    }
};
