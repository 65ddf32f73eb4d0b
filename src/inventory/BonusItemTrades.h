#pragma once
// BonusItemTrades: the item shop's two trades in bonus items, for gold.
// A pack of 1, 5 or 10 of an item at the price "ini/database.xml" gives it
// (per item "cost", "cost5", "cost10"), and the item's next level at index
// k of its "cost" list, for sale while k is below "maxlevel". Both store
// what they bought ("bonusitem_" counts, "BonusItemLevel" + item), save, and
// report "shop_item_buy" / "shop_item_upgrade" to the statistics.
//   <bonusitem_bomb cost="10,100,200" cost5="40" cost10="70" maxlevel="3"/>
#include <string>

#include "data/Trade.h"

class BonusItemTrades {
public:
    // The price of a pack of `count` (below 2: one item); 0 when the table
    // has none.
    static int packPrice(const std::string& item, int count);
    static Trade pack(const std::string& item, int count);

    // The item's bought level (0: none yet).
    static int level(const std::string& item);
    static int levelPrice(const std::string& item, int level);
    // The step from the bought level to the next one.
    static Trade nextLevel(const std::string& item);
};
