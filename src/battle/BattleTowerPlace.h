#pragma once
// BattleTowerPlace: a tower place as the board sees it on the battle screen:
// what it was made from, and the switch that opens a dug-free place.
#include "battle/TowerPlaceDef.h"

class BattleTowerPlace {
public:
    virtual ~BattleTowerPlace() = default;
    // Position, rate radius, tower height, colour, fence and name as they stand now.
    virtual TowerPlaceDef getDefinition() const = 0;
    virtual bool getReadyToBuild() const = 0;
    virtual void setReadyToBuild(bool ready) = 0;
};
