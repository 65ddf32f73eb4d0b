/*
 * Describes shop purchases as Trade objects: price and conditions are set when the trade is built,
 * while the lambdas store the goods, save and report later, when it is run. They capture the item
 * by value, so a trade can outlive the caller's strings.
 */
#include "inventory/BonusItemTrades.h"

#include "data/ScoreCounter.h"
#include "data/DataBase.h"
#include "data/UserData.h"
#include "framework/ValueConvert.h"
#include "services/kxStatistic.h"

namespace {

const char* const kLevelKey = "BonusItemLevel";

}  // namespace

int BonusItemTrades::packPrice(const std::string& item, int count) {
    // A count of 1 reads "cost" and 5 reads "cost5"; a count without an entry yields 0.
    return DataBase::shared().get<int>(item, count < 2 ? "cost" : "cost" + toStr(count), 0);
}

Trade BonusItemTrades::pack(const std::string& item, int count) {
    // The items come first and the gold goes after, then the one save.
    return Trade::buy(kScoreGold, packPrice(item, count))
        .pricedAbove0()
        .giveFirst()
        .give([item, count] {
            UserData::shared().bonusitem_add(item, count);
            return true;
        })
        .after([item] {
            UserData::shared().save();
            ParamCollection params;
            params["item"] = item;
            kxStatistic::accumulate("shop_item_buy", params, true);
        });
}

int BonusItemTrades::level(const std::string& item) { return UserData::shared().get(kLevelKey + item, 0); }

int BonusItemTrades::levelPrice(const std::string& item, int k) {
    // A negative index would turn into a huge size_t, so it is read as 0.
    return DataBase::shared().get<int>(item, "cost", size_t(k < 0 ? 0 : k));
}

Trade BonusItemTrades::nextLevel(const std::string& item) {
    // With costs 10, 100, 200 and a maxlevel of 3, an item at level 0 pays 100 for level 1; at
    // level 2, next is 3 and the trade is refused.
    const int next = level(item) + 1;
    // A level past the table's last button is not for sale.
    const bool onSale = !item.empty() && next < DataBase::shared().get<int>(item, "maxlevel", 0);
    return Trade::buy(kScoreGold, levelPrice(item, next))
        .require(onSale, TradeRefusal::NotForSale)
        .giveFirst()
        .give([item, next] {
            // The level fixed at building is written, not an increment, so running the same trade
            // twice cannot skip a level.
            UserData::shared().write(kLevelKey + item, next);
            return true;
        })
        .after([item, next] {
            UserData::shared().save();
            ParamCollection params;
            params["item"] = item;
            params["level"] = toStr(next);
            kxStatistic::accumulate("shop_item_upgrade", params, true);
        });
}
