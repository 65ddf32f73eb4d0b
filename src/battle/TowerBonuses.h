#pragma once
// TowerBonuses: what the gear attached to a tower type adds to a new unit of
// that type: factors on damage, critical multiplier, radius and rate of
// fire, and an addition to the critical chance. Neutral values change
// nothing.
#include <string>

struct TowerBonuses {
    float damage = 1;
    float crit = 0;
    float critValue = 1;
    float radius = 1;
    float rate = 1;
};

// The bonuses of the gear the player attached to the type of that name
// (the tower equipment); a type without gear gets the neutral values.
TowerBonuses towerEquipmentBonuses(const std::string& name);
