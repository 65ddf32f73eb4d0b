#pragma once
// GearTrades: the rules of every trade in gear, each one a Trade (check
// first, then take, give, and give back on a failure): buying gear in the
// shop, selling an item, merging two equal items into the next level,
// paying to finish an item's timer, buying inventory cells and receiving
// gear as an award (the daily award, a chest, a quest, a won level).
// Screens ask these and show the answer; the prices come from GearsBase
// ("ini/gearparams.xml"), the gold from the score counter.
//
//   TradeAnswer answer = GearTrades::sale(item).run();   // +costcell gold, item gone
//   if (answer) play("##sell_gear##");
//
// The statistics hear of the player's first sale, merge and cell purchase
// once ("inventory_first_sell", "inventory_first_upgrade",
// "inventory_first_expand", kept in the user data under the same keys).
#include <string>

#include "data/Trade.h"
#include "inventory/InventoryGear.h"

class GearTrades {
public:
    using ItemPtr = InventoryGear::ItemPtr;

    // Gear from the shop at the price its button shows (0 or less: no sale);
    // with a full inventory the answer is NoRoom. Reports "shop_gears".
    static Trade shopPurchase(const std::string& gear, int level, int cost);
    // The item, still in the inventory, free, idle and without a timer,
    // for its level's sell price.
    static Trade sale(const ItemPtr& item);
    static int salePrice(const ItemPtr& item);
    // Merges the item with its equal partner (InventoryGear::upgrade) for
    // the level's upgrade price; NoRoom when the upgrading item would need
    // a cell the inventory lacks, Unavailable without a partner or at the
    // top level. Counts the quests' upgrade counters and saves.
    static Trade merge(const ItemPtr& item);
    static int mergePrice(const ItemPtr& item);
    // Finishes a running timer now; the price is what is left now, never
    // more than `asked` (the price the question showed; below 0: no cap).
    static Trade timerFinish(const ItemPtr& item, int asked = -1);
    static int timerPrice(const ItemPtr& item);
    // The next inventory cells; Unavailable once the inventory holds
    // InventoryGear::kMaxCapacity cells or an expansion adds none.
    static Trade cellPurchase();
    // `count` items of a kind and level as an award, all or none: NoRoom
    // when they do not all fit.
    static Trade award(const std::string& gear, int level, int count = 1);

    // The quest counter key of merges into that kind and level; empty above
    // the levels the quests count.
    static std::string upgradeCounter(const std::string& kind, int level);
};
