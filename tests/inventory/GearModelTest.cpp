// The gear items and the inventory: merging, cells, the stored form, and
// the timers against a wall clock that jumps.
#include "GearTestSupport.h"

namespace {

using ItemPtr = InventoryGear::ItemPtr;

class GearModel : public GearWorld {};

TEST_F(GearModel, TwoEqualIdleFreeItemsMergeIntoTheNextLevelForOneSecond) {
    ItemPtr a = inventory().add("power", 2);
    ItemPtr b = inventory().add("power", 2);
    ItemPtr attached = inventory().add("power", 2);
    ASSERT_TRUE(equipment().add("cannon", attached));
    int told = 0;
    inventory().observer.add(1, [&] { ++told; });

    ASSERT_TRUE(inventory().upgrade(a));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(count(), 2);  // the partner is gone, the attached one stays
    EXPECT_EQ(inventory().get(b->getID()), nullptr);
    EXPECT_EQ(a->getLevel(), 3);
    EXPECT_EQ(a->getState(), GearItem::kUpgrading);
    EXPECT_EQ(a->getDuration(), 1);

    tick(0);
    EXPECT_EQ(a->getState(), GearItem::kUpgrading);
    tick(1);
    EXPECT_EQ(a->getState(), GearItem::kIdle);
    EXPECT_FALSE(a->isTimerRunning());

    // An attached item is never a partner, and never removed.
    ItemPtr alone = inventory().add("rate", 1);
    EXPECT_FALSE(inventory().upgrade(alone));
    EXPECT_FALSE(inventory().upgrade(attached));
    inventory().remove(attached);
    EXPECT_EQ(inventory().get(attached->getID()), attached);
    // The top level does not merge.
    inventory().add("crit", 3);
    ItemPtr top = inventory().add("crit", 3);
    EXPECT_FALSE(inventory().upgrade(top));
}

TEST_F(GearModel, GroupsShareACellAndExtractionsKeepOne) {
    // Three idle rate 1 items, one upgrading rate 1 item (stored so), one
    // power item coming off the cannon.
    startWith("1 rate 1 0 none 0 0 0 0}2 rate 1 0 none 0 0 0 0}3 rate 1 0 none 0 0 0 0}"
              "4 rate 1 1 none 50 60 0 0}5 power 2 2 cannon 10 30 0 0}",
              "5");
    std::vector<InventoryGear::List> groups;
    inventory().group(groups);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].size(), 3u);
    EXPECT_EQ(groups[1].front()->getID(), 4);
    EXPECT_EQ(inventory().reservedSpace(), 3);
    EXPECT_TRUE(inventory().isExistEqual("rate", 1));
    EXPECT_FALSE(inventory().isExistEqual("power", 2));  // attached
    EXPECT_TRUE(inventory().isFreeSpace());
}

TEST_F(GearModel, SortedByKindThenHigherLevelsThenState) {
    inventory().add("critvalue", 1);
    inventory().add("power", 1);
    inventory().add("rate", 3);
    inventory().add("power", 3);
    inventory().add("mystery", 2);
    InventoryGear::List items;
    inventory().fetch(items);
    std::vector<std::string> order;
    for (const ItemPtr& i : items) order.push_back(i->getName() + toStr(i->getLevel()));
    EXPECT_EQ(order, (std::vector<std::string>{"mystery2", "power3", "power1", "rate3", "critvalue1"}));
}

TEST_F(GearModel, TheStoredInventoryReadsBackEqual) {
    inventory().add("power", 2);
    ItemPtr b = inventory().add("radius", 1);
    inventory().add("radius", 1);
    ASSERT_TRUE(equipment().add("arrow", b));
    inventory().add("crit", 1);
    ASSERT_TRUE(inventory().upgrade(inventory().add("crit", 1)));
    inventory().capacityAdd(10);
    auto describe = [](const ItemPtr& i) {
        return toStr(i->getID()) + " " + i->getName() + " " + toStr(i->getLevel()) + " " + toStr(i->getState()) + " " +
               i->getHolder();
    };
    InventoryGear::List items;
    inventory().fetch(items);
    std::vector<std::string> before;
    for (const ItemPtr& i : items) before.push_back(describe(i));
    const std::string stored = UserData::shared().get_str("InventoryGear_data");

    restart();
    items.clear();
    inventory().fetch(items);
    std::vector<std::string> after;
    for (const ItemPtr& i : items) after.push_back(describe(i));
    EXPECT_EQ(after, before);
    EXPECT_EQ(inventory().capacity(), 110);
    EXPECT_EQ(equipment().find("arrow", "radius"), 1);
    EXPECT_EQ(UserData::shared().get_str("InventoryGear_data"), stored);  // reading writes nothing
    // New ids go on from the stored counter.
    EXPECT_EQ(inventory().add("rate", 1)->getID(), 6);
}

TEST_F(GearModel, StoredItemsAreReadSafely) {
    struct Case {
        const char* text;
        int id, level, state;
        const char* holder;
        int64_t duration;
    };
    const Case cases[] = {
        {"9 power 2 0 none 0 0 0 0", 9, 2, 0, "", 1},         // idle: a 1 s phantom timer, no holder
        {"9 power 2 0 none 40 600 5 0", 9, 2, 0, "", 1},      // idle with a timer: the timer goes
        {"9 rate x 1 none y -5 z 0.5", 9, 1, 1, "", 1},       // unparsable numbers, a negative duration
        {"9 crit 3 7 arrow 0 1 0 0", 9, 3, 0, "arrow", 1},    // unknown state: idle
        {"9 crit 3 1 none 0 99999999999999 0 0", 9, 3, 1, "", GearItem::kMaxTimerSeconds},
        {"9 radius", 9, 1, 0, "", 1},                         // cut short
    };
    for (const Case& c : cases) {
        ItemPtr item = GearItem::deserialize(c.text);
        ASSERT_TRUE(item) << c.text;
        EXPECT_EQ(item->getID(), c.id) << c.text;
        EXPECT_EQ(item->getLevel(), c.level) << c.text;
        EXPECT_EQ(item->getState(), c.state) << c.text;
        EXPECT_EQ(item->getHolder(), c.holder) << c.text;
        EXPECT_EQ(item->getDuration(), c.duration) << c.text;
        EXPECT_LE(item->getTime(), item->getDuration()) << c.text;
    }
    EXPECT_FALSE(GearItem::deserialize("   "));
    EXPECT_EQ(GearItem::deserialize("3 power 1 0 none 0 0 0 0.25")->serialize(), "3 power 1 0 none 0 1 0 0.25");
}

TEST_F(GearModel, ADamagedInventoryKeepsEveryItemWithAUniqueId) {
    // No data at all: empty, 100 cells.
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(inventory().capacity(), 100);

    // Ids repeated or missing, a counter behind the ids, a huge capacity.
    restart();
    UserData::shared().write("InventoryGear_lastid", 2);
    UserData::shared().write("InventoryGear_capacity", 2000000000);
    UserData::shared().save();
    startWith("7 power 1 0 none 0 0 0 0}7 power 1 0 none 0 0 0 0}}0 rate 1 0 none 0 0 0 0}garbage}");
    InventoryGear::List items;
    inventory().fetch(items);
    ASSERT_EQ(items.size(), 3u);  // "garbage" names no kind: no item
    std::set<int> ids;
    for (const ItemPtr& i : items) ids.insert(i->getID());
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids.count(0), 0u);
    EXPECT_EQ(ids.count(inventory().add("crit", 1)->getID()), 0u);
    EXPECT_EQ(inventory().capacity(), InventoryGear::kMaxCapacity);
}

TEST_F(GearModel, TimersSurviveClockJumps) {
    // An upgrade of 600 s, stored 100 s into its run.
    const int64_t start = clock.time;
    startWith("1 power 2 1 none 500 600 " + toStr(start) + " 0}");
    clock.time = start + 100;
    ItemPtr item = inventory().get(1);
    std::vector<float> heard;
    item->timeObserver.add(1, [&](float s) { heard.push_back(s); });
    tick(0);
    EXPECT_EQ(item->getTime(), 500);

    // Set back a year: the timer keeps its progress and runs on from now.
    tick(-365LL * 24 * 3600);
    EXPECT_EQ(item->getTime(), 500);
    tick(200);
    EXPECT_EQ(item->getTime(), 300);
    // A clock that cannot be read changes nothing.
    clock.broken = true;
    tick(1000);
    EXPECT_EQ(item->getTime(), 300);
    clock.broken = false;
    EXPECT_EQ(heard, (std::vector<float>{500, 500, 300}));

    // Forward by ten years: the timer ends, the item is kept, idle.
    tick(10LL * 365 * 24 * 3600);
    EXPECT_EQ(item->getState(), GearItem::kIdle);
    EXPECT_EQ(item->getLevel(), 2);
    EXPECT_EQ(count(), 1);
    restart();
    EXPECT_EQ(inventory().get(1)->getState(), GearItem::kIdle);

    // A start time far in the future (a damaged save) is no wait either.
    startWith("2 rate 1 1 none 20 60 " + toStr(clock.time + 1000000) + " 0}");
    tick(0);
    EXPECT_LE(inventory().get(2)->getTime(), 60);
    tick(60);
    EXPECT_EQ(inventory().get(2)->getState(), GearItem::kIdle);
}

TEST_F(GearModel, PayingFinishesATimerAtTheNextTick) {
    startWith("1 power 2 1 none 3000 3600 " + toStr(clock.time) + " 0}");
    ItemPtr item = inventory().get(1);
    tick(5);
    EXPECT_EQ(item->getTime(), 3595);
    EXPECT_EQ(GearsBase::shared().costRate(item->getTime()), 77);  // sqrt(3595 / 60) * 10
    item->rateTime();
    tick(1);
    EXPECT_EQ(item->getState(), GearItem::kIdle);
    EXPECT_EQ(GearsBase::shared().costRate(0), 0);
}

TEST_F(GearModel, PercentOfAnUpgrade) {
    ItemPtr two = GearItem::create(1, "power", 2);
    EXPECT_FLOAT_EQ(two->getPercentUpgrade(*GearItem::create(2, "power", 2)), 100);
    EXPECT_FLOAT_EQ(two->getPercentUpgrade(*GearItem::create(2, "power", 1)), 50);
    EXPECT_FLOAT_EQ(two->getPercentUpgrade(*GearItem::create(2, "power", 4)), 200);
    EXPECT_FLOAT_EQ(GearItem::create(1, "power", 5)->getPercentUpgrade(*two), 12.5f);
}

TEST_F(GearModel, ItemsAreCountedWhileAlive) {
    const long before = GearItem::liveCount();
    {
        ItemPtr a = GearItem::create(1, "power", 1);
        EXPECT_EQ(GearItem::liveCount(), before + 1);
    }
    EXPECT_EQ(GearItem::liveCount(), before);
}

TEST_F(GearModel, ClearingTheUserDataEmptiesInventoryAndEquipment) {
    ItemPtr item = inventory().add("power", 1);
    ASSERT_TRUE(equipment().add("cannon", item));
    inventory().capacityAdd(10);
    UserData::shared().clear();
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(inventory().capacity(), 100);
    EXPECT_EQ(equipment().find("cannon", "power"), 0);
}

}  // namespace
