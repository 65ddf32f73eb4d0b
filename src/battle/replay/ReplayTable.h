#pragma once
// ReplayTable: the battle a replay's operations are played on, by tower
// place name, the same in the simulator and on the real battle screen;
// applyOperation() reads one recorded operation and makes it.
#include <string>

#include "battle/replay/Replay.h"

class ReplayTable {
public:
    virtual ~ReplayTable() = default;
    virtual bool buildOn(const std::string& place, const std::string& tower) = 0;
    virtual bool upgradeOn(const std::string& place) = 0;
    virtual bool sellOn(const std::string& place) = 0;
    virtual bool digOn(const std::string& place) = 0;
    virtual bool dropBonus(const std::string& item, float x, float y) = 0;
    // The announced wave, with the early-call gold it paid then.
    virtual bool callWaveWithBonus(int bonus) = 0;
    virtual bool setBattleSpeed(float rate) = 0;
    // A tower's targeting mode; a game without targeting modes refuses it.
    virtual bool setTargetOn(const std::string& /*place*/, const std::string& /*mode*/) { return false; }
};

// Makes the operation on the table; false, with what went wrong in
// `problem`, for an operation that could not be made or is not known.
bool applyOperation(ReplayTable& table, const ReplayOperation& op, std::string& problem);
