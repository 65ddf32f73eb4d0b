#pragma once
// TowerPlaceDef: one place where a tower can stand, as the level file gives
// it (and as the board makes it again when a tower leaves its place).
#include <cstdint>
#include <string>

#include "engine/Geometry.h"

struct TowerPlaceDef {
    eng::Vec2 position;
    bool readyToBuild = false;  // false: the place must be dug free first
    float rateRadius = 1.0f;    // multiplies the range of a tower built here
    int32_t towerHeight = 0;    // raises the place's graphics and the tower's aim point
    std::string color = "ffffff";
    bool drawFence = true;
    std::string fenceType = "wood";
    std::string name;
};
