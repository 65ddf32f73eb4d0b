#include "battle/TowerBonuses.h"

TowerBonuses towerEquipmentBonuses(const std::string&) { return TowerBonuses(); }
