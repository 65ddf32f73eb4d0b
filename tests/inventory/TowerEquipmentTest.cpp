// Attaching gear to tower types, taking it off on a timer, the bonuses the
// towers get, and the stored attachments.
#include "GearTestSupport.h"

#include "battle/TowerBonuses.h"

namespace {

using ItemPtr = InventoryGear::ItemPtr;

class Equipment : public GearWorld {};

TEST_F(Equipment, OneItemOfEachKindPerTowerAndOnlyFreeIdleItems) {
    ItemPtr power = inventory().add("power", 2);
    ItemPtr power2 = inventory().add("power", 1);
    ItemPtr rate = inventory().add("rate", 1);
    ItemPtr busy = inventory().add("crit", 1);
    inventory().add("crit", 1);
    ASSERT_TRUE(inventory().upgrade(busy));

    EXPECT_TRUE(equipment().add("cannon", power));
    EXPECT_FALSE(equipment().add("cannon", power2));  // the power slot is taken
    EXPECT_FALSE(equipment().add("arrow", power));    // already on the cannon
    EXPECT_FALSE(equipment().add("arrow", busy));     // upgrading
    EXPECT_FALSE(equipment().add("arrow", GearItem::create(99, "rate", 1)));  // not in the inventory
    EXPECT_TRUE(equipment().add("cannon", rate));
    EXPECT_TRUE(equipment().add("arrow", power2));
    EXPECT_EQ(equipment().find("cannon", "power"), 2);
    EXPECT_EQ(equipment().find("cannon", "radius"), 0);
    EXPECT_TRUE(equipment().isExist("arrow", "power"));
    EXPECT_EQ(UserData::shared().get_str("attachedgearscannon"), toStr(power->getID()) + "," + toStr(rate->getID()));

    // Attached items leave the cells.
    EXPECT_EQ(inventory().reservedSpace(), 1);
}

TEST_F(Equipment, BonusesAreTheBasePlusThePowerOfTheAttachedLevel) {
    EXPECT_FLOAT_EQ(equipment().getDamage("cannon"), 1);
    EXPECT_FLOAT_EQ(equipment().getCrit("cannon"), 0);
    ASSERT_TRUE(equipment().add("cannon", inventory().add("power", 2)));
    ASSERT_TRUE(equipment().add("cannon", inventory().add("crit", 3)));
    ASSERT_TRUE(equipment().add("cannon", inventory().add("critvalue", 1)));
    ASSERT_TRUE(equipment().add("cannon", inventory().add("rate", 1)));
    ASSERT_TRUE(equipment().add("cannon", inventory().add("radius", 3)));
    const TowerBonuses b = towerEquipmentBonuses("cannon");
    EXPECT_FLOAT_EQ(b.damage, 2);  // 1 + 0.5 * 2
    EXPECT_FLOAT_EQ(b.crit, 0.2f);
    EXPECT_FLOAT_EQ(b.critValue, 1.5f);
    EXPECT_FLOAT_EQ(b.rate, 1.2f);
    EXPECT_FLOAT_EQ(b.radius, 1.3f);
    const TowerBonuses none = towerEquipmentBonuses("arrow");
    EXPECT_FLOAT_EQ(none.damage, 1);
    EXPECT_FLOAT_EQ(none.crit, 0);
    EXPECT_FLOAT_EQ(none.critValue, 1);
    EXPECT_FLOAT_EQ(none.rate, 1);
    EXPECT_FLOAT_EQ(none.radius, 1);
}

TEST_F(Equipment, TakingOffRunsATimerAndTheItemComesBack) {
    ItemPtr power = inventory().add("power", 2);
    ASSERT_TRUE(equipment().add("cannon", power));
    int told = 0;
    inventory().observer.add(1, [&] { ++told; });

    EXPECT_FALSE(equipment().remove("arrow", power));  // not on the arrow
    ASSERT_TRUE(equipment().remove("cannon", power));
    EXPECT_EQ(power->getState(), GearItem::kExtracting);
    EXPECT_FALSE(equipment().remove("cannon", power));  // already coming off
    // Still on the tower, still counting, and keeping a cell for its return.
    EXPECT_EQ(equipment().find("cannon", "power"), 2);
    EXPECT_EQ(inventory().reservedSpace(), 1);
    // A new item may take the slot while the old one comes off.
    ItemPtr other = inventory().add("power", 1);
    EXPECT_TRUE(equipment().add("cannon", other));

    tick(1);
    EXPECT_EQ(power->getState(), GearItem::kIdle);
    EXPECT_FALSE(power->isEquipped());
    EXPECT_EQ(equipment().find("cannon", "power"), 1);
    EXPECT_GE(told, 3);
    EXPECT_EQ(UserData::shared().get_str("attachedgearscannon"), toStr(other->getID()));
    restart();
    EXPECT_FALSE(inventory().get(power->getID())->isEquipped());
    EXPECT_EQ(equipment().find("cannon", "power"), 1);
}

TEST_F(Equipment, StoredAttachmentsAreCheckedWhenRead) {
    // 1 and 2 attached to the cannon by their ids, 3 names the arrow that
    // does not list it, 4 names a tower the catalogue does not have, 5 is a
    // second power item on the cannon, 77 is no item at all.
    startWith("1 power 2 0 cannon 0 0 0 0}2 rate 1 0 cannon 0 0 0 0}3 crit 1 0 arrow 0 0 0 0}"
              "4 radius 1 2 laser 5 30 0 0}5 power 1 0 cannon 0 0 0 0}",
              "1,77,2,2,5");
    EXPECT_EQ(equipment().find("cannon", "power"), 2);
    EXPECT_EQ(equipment().find("cannon", "rate"), 1);
    InventoryGear::List onCannon;
    equipment().getEquipment("cannon", onCannon);
    EXPECT_EQ(onCannon.size(), 2u);
    for (int id : {3, 4, 5}) {
        EXPECT_FALSE(inventory().get(id)->isEquipped()) << id;
        EXPECT_EQ(inventory().get(id)->getState(), GearItem::kIdle) << id;
    }
    EXPECT_EQ(inventory().reservedSpace(), 3);
}

}  // namespace
