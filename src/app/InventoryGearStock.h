#pragma once
// InventoryGearStock: the gear inventory behind the tutorial's gear gifts
// (GearStock), so the tutorial needs to know nothing of the inventory.
#include "gamescene/GearStock.h"
#include "inventory/InventoryGear.h"

class InventoryGearStock : public GearStock {
public:
    bool isFreeSpace() const override { return InventoryGear::shared().isFreeSpace(); }
    bool isExistEqual(const std::string& name, int level) const override {
        return InventoryGear::shared().canJoinStack(name, level);
    }
    void capacityAdd(int cells) override { InventoryGear::shared().capacityAdd(cells); }
    void add(const std::string& name, int level) override { InventoryGear::shared().add(name, level); }
};
