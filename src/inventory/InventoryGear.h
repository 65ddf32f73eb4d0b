#pragma once
// InventoryGear: the player's gear items, kept sorted (GearItem::compare),
// with the number of cells the inventory has. Equal idle items share a cell,
// up to kStackSize of them (the next ones open another cell); an item being
// extracted from a tower keeps a cell for its return. No change ever takes
// more cells than the capacity: add() and upgrade() refuse one that would,
// so the inventory, and the save holding it, stay bounded.
// Every change tells `observer` and is written to the user data:
//   "InventoryGear_data"      every item's stored form followed by "}"
//   "InventoryGear_lastid"    the last id given out
//   "InventoryGear_capacity"  the number of cells (at least 100)
// The timers tick every second on the engine's scheduler (key "InventoryGear").
#include <string>
#include <vector>

#include "framework/Observer.h"
#include "framework/Singlton.h"
#include "inventory/GearItem.h"

class InventoryGear : public Singlton<InventoryGear> {
    friend class Singlton<InventoryGear>;

public:
    using ItemPtr = eng::IntrusivePtr<GearItem>;
    using List = std::vector<ItemPtr>;

    // A stored capacity above this is damage; bought cells stop here too.
    static constexpr int kMaxCapacity = 1000;
    // Equal idle items one cell holds.
    static constexpr int kStackSize = 10;

    // A new idle item of that kind and level (below 1: level 1); null,
    // changing nothing, when there is no room for it (hasRoomFor).
    ItemPtr add(const std::string& name, int level);
    // The cells `count` new idle items of that kind and level would open:
    // 0 while they fit on the stack of their equal items.
    int cellsNeededFor(const std::string& name, int level, int count = 1) const;
    // Whether that many new items fit in the free cells.
    bool hasRoomFor(const std::string& name, int level, int count = 1) const;
    // Whether a new item of that kind and level would join a stack with room.
    bool canJoinStack(const std::string& name, int level) const { return cellsNeededFor(name, level) == 0; }
    // Removes the item with that id unless it is attached to a tower.
    void remove(const ItemPtr& item);
    // Merges the item with an equal idle free partner into the next level
    // (its upgrade timer starts); false, changing nothing, when the item is
    // not idle and free, has no partner, is at the top level, or the
    // upgrading item would need a cell the inventory does not have.
    bool upgrade(const ItemPtr& item);
    // Whether the inventory has the cell the upgrading item would need.
    bool hasRoomToUpgrade(const ItemPtr& item) const;
    // The idle free item of the same kind and level that upgrade() would take.
    ItemPtr partnerFor(const ItemPtr& item) const;

    ItemPtr get(int id) const;
    void fetch(List& items) const;
    // The cells: free items in sort order, equal idle items together (at
    // most kStackSize to a cell).
    void group(std::vector<List>& groups) const;
    int reservedSpace() const;
    bool isFreeSpace() const { return reservedSpace() < capacity_; }
    bool isExistEqual(const std::string& name, int level) const;
    int capacity() const { return capacity_; }
    void capacityAdd(int cells);

    // Starts again from the stored values (after the user data was cleared).
    void clear();
    // Writes the three keys and saves the user data.
    void flush();
    // One tick of every timer.
    void update(float dt);

    // Told after every change.
    Observer<InventoryGear, void()> observer;

private:
    InventoryGear() = default;
    ~InventoryGear() override;
    void onCreate() override;

    void load();
    void sort();
    int nextId();
    int equalIdleCount(const std::string& name, int level) const;

    List items_;
    int lastId_ = 0;
    int capacity_ = 100;
};
