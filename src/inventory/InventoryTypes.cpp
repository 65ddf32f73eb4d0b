/*
 * Ties the inventory's classes to the type names layouts use; a layout naming one of them needs
 * this to have run first.
 */
#include "inventory/InventoryTypes.h"

#include "framework/Factory.h"
#include "inventory/InventoryGearList.h"
#include "inventory/InventoryLayer.h"
#include "inventory/UnitDetails.h"
#include "inventory/UnitMenu.h"

void bookInventoryTypes() {
    Factory& factory = Factory::shared();
    factory.book<InventoryLayer>("inventorylayer");
    factory.book<InventoryGearList>("gearlist");
    factory.book<UnitMenu>("unitlist");
    factory.book<UnitDetails>("unitdetails");
}
