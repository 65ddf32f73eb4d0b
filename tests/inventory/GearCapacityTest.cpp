// The inventory's cells bound what it holds: equal idle items stack, at
// most kStackSize to a cell, and no award, purchase or upgrade opens a cell
// the inventory does not have. A soak once stacked 631 items into 100 cells.
#include "GearTestSupport.h"

#include <random>

namespace {

using ItemPtr = InventoryGear::ItemPtr;

class GearCapacity : public GearWorld {
protected:
    // `cells` items that each take a cell of their own (long upgrades),
    // followed by `extra` as stored text.
    void startWithBusyCells(int cells, const std::string& extra = {}) {
        std::string data;
        for (int id = 1; id <= cells; ++id)
            data += toStr(id) + " critvalue 3 1 none 100000 100000 " + toStr(clock.time) + " 0}";
        startWith(data + extra);
    }
    static std::string idleItems(int firstId, int n, const std::string& kind, int level) {
        std::string data;
        for (int id = firstId; id < firstId + n; ++id) data += toStr(id) + " " + kind + " " + toStr(level) + " 0 none 0 1 0 0}";
        return data;
    }
};

TEST_F(GearCapacity, AStackHoldsKStackSizeItemsAndTheNextOneOpensACell) {
    const int k = InventoryGear::kStackSize;
    for (int i = 0; i < k + 2; ++i) ASSERT_TRUE(inventory().add("power", 1));
    std::vector<InventoryGear::List> groups;
    inventory().group(groups);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].size(), size_t(k));
    EXPECT_EQ(groups[1].size(), 2u);
    EXPECT_EQ(inventory().reservedSpace(), 2);
    EXPECT_EQ(inventory().cellsNeededFor("power", 1, k - 2), 0);
    EXPECT_EQ(inventory().cellsNeededFor("power", 1, k - 1), 1);
    EXPECT_EQ(inventory().cellsNeededFor("power", 0, 1), 0);  // level 0 is added as level 1
    EXPECT_EQ(inventory().cellsNeededFor("rate", 2, 2 * k + 1), 3);
}

// Random awards into an inventory with five free cells, as the soak gave
// them: every add that would need a missing cell is refused, so the cells
// and the stored inventory stay bounded.
TEST_F(GearCapacity, AwardsIntoAFullInventoryNeverPassItsCells) {
    startWithBusyCells(95);
    const char* kinds[] = {"power", "radius", "rate", "crit", "critvalue"};
    std::mt19937 random(631);
    int refused = 0;
    for (int i = 0; i < 2000; ++i) {
        const std::string kind = kinds[random() % 5];
        const int level = int(random() % 3) + 1;
        const bool room = inventory().hasRoomFor(kind, level);
        const bool added = bool(inventory().add(kind, level));
        ASSERT_EQ(added, room);
        refused += !added;
        ASSERT_LE(inventory().reservedSpace(), inventory().capacity());
    }
    EXPECT_GT(refused, 0);
    EXPECT_LE(count(), 95 + 5 * InventoryGear::kStackSize);
    restart();
    EXPECT_LE(count(), 95 + 5 * InventoryGear::kStackSize);
    EXPECT_LE(inventory().reservedSpace(), inventory().capacity());
}

TEST_F(GearCapacity, AnUpgradeThatNeedsAMissingCellIsRefused) {
    // 99 busy cells and four idle power 1 items in the last one.
    startWithBusyCells(99, idleItems(200, 4, "power", 1));
    ASSERT_EQ(inventory().reservedSpace(), 100);
    ItemPtr item = inventory().get(200);
    EXPECT_FALSE(inventory().upgrade(item));  // the upgrading item would need a 101st cell
    EXPECT_EQ(count(), 103);
    EXPECT_EQ(item->getState(), GearItem::kIdle);

    // With the pair alone in its cell, the upgrade takes that cell over.
    inventory().remove(inventory().get(202));
    inventory().remove(inventory().get(203));
    EXPECT_TRUE(inventory().upgrade(item));
    EXPECT_EQ(inventory().reservedSpace(), 100);
}

TEST_F(GearCapacity, AStoredOverfullInventoryKeepsEveryItemAndTakesOnlyWhatStacks) {
    startWithBusyCells(120, idleItems(300, 1, "rate", 2));
    EXPECT_EQ(count(), 121);
    EXPECT_GT(inventory().reservedSpace(), inventory().capacity());
    EXPECT_FALSE(inventory().add("power", 1));
    EXPECT_TRUE(inventory().add("rate", 2));  // joins its stack: no new cell
    EXPECT_EQ(count(), 122);
}

}  // namespace
