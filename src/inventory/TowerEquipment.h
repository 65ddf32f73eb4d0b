#pragma once
// TowerEquipment: the gear attached to each tower type, and the bonuses it
// gives that type's towers in battle. One item of each kind counts per
// type. Stored in the user data as the attached items' ids:
//   "attachedgearscannon" = "12,15"
// Taking an item off starts its extraction timer; the item stays on the
// tower (and counts) until the timer ends.
#include <map>
#include <string>
#include <vector>

#include "framework/Singlton.h"
#include "inventory/InventoryGear.h"

class TowerEquipment : public Singlton<TowerEquipment> {
    friend class Singlton<TowerEquipment>;

public:
    using ItemPtr = InventoryGear::ItemPtr;
    using List = InventoryGear::List;

    // Attaches a free idle item of the inventory; false, changing nothing,
    // when the item is not such an item or the tower already holds one of
    // its kind that is not being taken off.
    bool add(const std::string& tower, const ItemPtr& item);
    // Starts taking an attached, idle item off the tower; false otherwise.
    bool remove(const std::string& tower, const ItemPtr& item);

    bool isExist(const std::string& tower, const std::string& name) const;
    void getEquipment(const std::string& tower, List& items) const;
    // The level of the first item of that kind on the tower; 0 for none.
    int find(const std::string& tower, const std::string& name) const;
    // The item of that kind the tower's slot shows: the one staying on, else
    // one being taken off; empty for none.
    ItemPtr slot(const std::string& tower, const std::string& name) const;

    // Factors (crit: an addition to the chance) for the tower's units.
    float getDamage(const std::string& tower) const;
    float getRadius(const std::string& tower) const;
    float getRate(const std::string& tower) const;
    float getCrit(const std::string& tower) const;
    float getCritvalue(const std::string& tower) const;

    // Writes one key per tower.
    void flush();
    // Rebuilds the attachments from the user data and the inventory.
    void clear();

private:
    TowerEquipment() = default;
    ~TowerEquipment() override;
    void onCreate() override;

    void listen(GearItem* item);
    void onTimer(GearItem* item, float remaining);
    void forgetAll();
    float value(const std::string& tower, const char* kind, float base) const;

    std::map<std::string, List> towers_;
};
