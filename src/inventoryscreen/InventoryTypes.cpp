/*
 * Ties each type name a layout can use to the class built for it, so it must run before the
 * inventory layout is loaded.
 */
#include "inventoryscreen/InventoryTypes.h"

#include "framework/Factory.h"
#include "inventoryscreen/InventoryGearList.h"
#include "inventoryscreen/InventoryLayer.h"
#include "inventoryscreen/UnitDetails.h"
#include "inventoryscreen/UnitMenu.h"

void bookInventoryTypes() {
    Factory& factory = Factory::shared();
    factory.book<InventoryLayer>("inventorylayer");
    factory.book<InventoryGearList>("gearlist");
    factory.book<UnitMenu>("unitlist");
    factory.book<UnitDetails>("unitdetails");
}
