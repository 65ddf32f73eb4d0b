/*
 * Looks up each of a tower type's five bonuses in the shared equipment by name, overwriting the
 * neutral defaults one by one.
 */
#include "battle/TowerBonuses.h"

#include "inventory/TowerEquipment.h"

TowerBonuses towerEquipmentBonuses(const std::string& name) {
    const TowerEquipment& equipment = TowerEquipment::shared();
    TowerBonuses bonus;
    bonus.damage = equipment.getDamage(name);
    bonus.crit = equipment.getCrit(name);
    bonus.critValue = equipment.getCritvalue(name);
    bonus.radius = equipment.getRadius(name);
    bonus.rate = equipment.getRate(name);
    return bonus;
}
