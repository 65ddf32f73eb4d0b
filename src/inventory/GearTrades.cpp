/*
 * Builds the Trade objects for gear. A function here works out its price and its conditions at the
 * moment it is called, and puts the changes to inventory, counters and statistics into lambdas
 * that the Trade runs later. The conditions are thus a snapshot, so a Trade should be run soon
 * after it is built. The lambdas hold their item by intrusive pointer, which keeps it alive after
 * the inventory has let it go.
 */
#include "inventory/GearTrades.h"

#include <algorithm>

#include "data/ScoreCounter.h"
#include "data/UserData.h"
#include "framework/EventStatisticAccumulate.h"
#include "framework/ValueConvert.h"
#include "inventory/GearsBase.h"
#include "inventory/InventoryNotices.h"
#include "services/kxStatistic.h"

namespace {

// The statistics hear of the player's first sale, merge and expansion once.
void reportFirst(const std::string& what) {
    const std::string key = "inventory_first_" + what;
    UserData& user = UserData::shared();
    if (user.get(key, false)) return;
    // The flag is stored and saved before the event goes out, so a second call already finds it
    // set.
    user.write(key, true);
    user.save();
    if (EventStatisticAccumulate::Accumulate) EventStatisticAccumulate::Accumulate(key, ParamCollection(), true);
}

bool inInventory(const GearTrades::ItemPtr& item) {
    // Looks up the id and then compares pointers: an item object left over from before a reload
    // does not count, even if a stored item has the same id.
    return item && InventoryGear::shared().get(item->getID()) == item;
}

}  // namespace

std::string GearTrades::upgradeCounter(const std::string& kind, int level) {
    // Level 0 gives the key without a number: "power" at 0 is "QuestTaskGearUpgradepower", at 3
    // "QuestTaskGearUpgradepower3".
    if (level < 0 || level > 9) return {};
    return "QuestTaskGearUpgrade" + kind + (level == 0 ? std::string() : toStr(level));
}

Trade GearTrades::shopPurchase(const std::string& gear, int level, int cost) {
    // The item is handed over before the gold is taken, so the inventory's
    // listeners hear it first, as they always did.
    return Trade::buy(kScoreGold, cost)
        .pricedAbove0()
        .require(InventoryGear::shared().hasRoomFor(gear, level), TradeRefusal::NoRoom)
        .giveFirst()
        .give([gear, level] { return bool(InventoryGear::shared().add(gear, level)); })
        .after([gear, level] {
            ParamCollection params;
            params["gear_name"] = gear;
            params["gear_level"] = toStr(level);
            kxStatistic::accumulate("shop_gears", params, true);
        });
}

int GearTrades::salePrice(const ItemPtr& item) { return item ? GearsBase::shared().costSell(item->getLevel()) : 0; }

Trade GearTrades::sale(const ItemPtr& item) {
    // inInventory() has to come first: it is false for null, which keeps the calls on item behind
    // it from running.
    const bool forSale = inInventory(item) && !item->isEquipped() && item->isIdle() && item->getTime() == 0;
    return Trade::pay(kScoreGold, salePrice(item))
        .require(forSale, TradeRefusal::Unavailable)
        .give([item] {
            // remove() gives no result and skips an equipped item, so the true below relies on
            // forSale.
            InventoryGear::shared().remove(item);
            return true;
        })
        .after([] { reportFirst("sell"); });
}

int GearTrades::mergePrice(const ItemPtr& item) { return item ? GearsBase::shared().costUpgrade(item->getLevel()) : 0; }

Trade GearTrades::merge(const ItemPtr& item) {
    InventoryGear& inventory = InventoryGear::shared();
    const bool mergeable =
        item && item->getLevel() < GearsBase::shared().maxLevel() && inventory.partnerFor(item) != nullptr;
    // The price comes from the level before the merge. The room test below passes when mergeable
    // is false, so such an item is refused as Unavailable and not as NoRoom.
    return Trade::buy(kScoreGold, mergePrice(item))
        .require(mergeable, TradeRefusal::Unavailable)
        .require(!mergeable || inventory.hasRoomToUpgrade(item), TradeRefusal::NoRoom)
        .give([item] { return InventoryGear::shared().upgrade(item); })
        .after([item] {
            InventoryNotices::dispatch("inventory_gearupgraded");
            UserData& user = UserData::shared();
            // Runs after upgrade(), so this is the level the item has then, not the one the price
            // was taken from.
            const std::string counter = upgradeCounter(item->getName(), item->getLevel());
            if (!counter.empty()) user.write(counter, user.get(counter, 0) + 1);
            // upgrade() flushed before the counter changed, so the counter needs a save of its
            // own.
            user.save();
            reportFirst("upgrade");
        });
}

int GearTrades::timerPrice(const ItemPtr& item) {
    return item ? GearsBase::shared().costRate(item->timeLeft()) : 0;
}

Trade GearTrades::timerFinish(const ItemPtr& item, int asked) {
    const bool running = item && item->isTimerRunning() && !item->isIdle();
    int price = timerPrice(item);
    // With 120 seconds left the question showed 14; if 60 are left now the price is 10, and min()
    // takes the 10.
    if (asked >= 0) price = std::min(price, asked);
    auto finish = [item] {
        item->rateTime();
        return true;
    };
    // A timer that costs nothing more is finished without touching the gold.
    if (running && price <= 0) return Trade::gift().give(finish);
    return Trade::buy(kScoreGold, price).require(running, TradeRefusal::Unavailable).giveFirst().give(finish);
}

Trade GearTrades::cellPurchase() {
    InventoryGear& inventory = InventoryGear::shared();
    const int cells = GearsBase::shared().expandInventoryValue();
    // At 995 cells an expansion of 10 is still offered; capacityAdd() then stops at 1000.
    const bool more = cells > 0 && inventory.capacity() < InventoryGear::kMaxCapacity;
    // The first purchase is reported before the cells come, then the gold goes.
    return Trade::buy(kScoreGold, GearsBase::shared().costExpandInventory())
        .require(more, TradeRefusal::Unavailable)
        .giveFirst()
        .give([cells] {
            reportFirst("expand");
            InventoryGear::shared().capacityAdd(cells);
            return true;
        });
}

Trade GearTrades::award(const std::string& gear, int level, int count) {
    return Trade::gift()
        .require(InventoryGear::shared().hasRoomFor(gear, level, count), TradeRefusal::NoRoom)
        .give([gear, level, count] {
            // Room for the whole count was checked together, since add() looks at one item at a
            // time. A count of 0 or less adds nothing and succeeds.
            InventoryGear& inventory = InventoryGear::shared();
            for (int i = 0; i < count; ++i)
                if (!inventory.add(gear, level)) return false;
            return true;
        });
}
