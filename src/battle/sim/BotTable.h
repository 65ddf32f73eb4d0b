#pragma once
// BotTable: what a bot sees of a battle and the moves it can make, the same
// whether the battle runs in the simulator or on the real battle screen
// (there the moves are the board operations the tower menus call).
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleTowerPlace.h"
#include "battle/GameBoard.h"

class BotTable {
public:
    virtual ~BotTable() = default;
    virtual GameBoard& board() = 0;
    // The tower places as they stand now, in order of creation.
    virtual std::vector<BattleTowerPlace*> placeList() = 0;
    // Towers the level leaves out of the build menu.
    virtual std::vector<std::string> excludedTowers() = 0;
    // Battle seconds since the level started.
    virtual float time() const = 0;
    virtual bool callWave() = 0;
    virtual bool build(BattleTowerPlace* place, const std::string& family) = 0;
    virtual bool upgrade(const GameBoard::UnitPtr& tower) = 0;
    virtual bool dig(BattleTowerPlace* place) = 0;
    // The board operation the tower menu's mode button calls.
    virtual bool setTargetMode(const GameBoard::UnitPtr& tower, TargetMode mode) { return board().setTargetMode(tower, mode); }
};
