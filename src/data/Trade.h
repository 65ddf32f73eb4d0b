#pragma once
// Trade: one exchange between the player and the game, checked before it
// runs. A trade names its price (an amount of a score kind the player pays)
// or its payment (an amount the player receives), the rules it must meet
// (stock, free cells, the item still being there...) and the goods it hands
// over (for a payment, what it records: an award's mark, a sold item gone).
// check() tells whether it would go through, and at what cost, without
// changing anything; run() checks again and only then takes the price,
// hands over the goods and, when handing them over fails, gives the price
// back. A refused trade changes nothing.
//
//   TradeAnswer answer = Trade::buy(kScoreGold, 40)
//                            .require(inventory.hasRoomFor("power", 1), TradeRefusal::NoRoom)
//                            .give([&] { return inventory.add("power", 1) != nullptr; })
//                            .after([] { kxStatistic::accumulate("shop_gears", params, true); })
//                            .run();
//   if (!answer) showWhy(answer.refusal);
//
// The price is taken before the goods are given; a trade made with
// giveFirst() hands the goods over first and takes the price after (its
// price was checked, so taking it cannot fail), for trades whose screens
// hear the goods before the wallet.
#include <functional>
#include <vector>

enum class TradeRefusal {
    None,            // accepted
    NotForSale,      // no price (or a price of 0 or less where a price is needed), no such goods
    NotEnoughMoney,  // the wallet holds less than the price
    NoRoom,          // the inventory lacks the free cells
    Unavailable,     // the goods are not (or no longer) there: taken, attached, busy, at the top level
    Declined,        // the goods could not be handed over; the price went back
};

struct TradeAnswer {
    TradeRefusal refusal = TradeRefusal::None;
    // What the player paid (or would pay); for a payment, what they receive.
    int cost = 0;

    bool accepted() const { return refusal == TradeRefusal::None; }
    explicit operator bool() const { return accepted(); }
};

class Trade {
public:
    // The player pays `amount` of score kind `kind` (stored when `save`).
    static Trade buy(int kind, int amount, bool save = true);
    // The player receives `amount` of `kind`: nothing to check on the wallet.
    static Trade pay(int kind, int amount, bool save = true);
    // Goods without a price (a gift, an award in gear).
    static Trade gift();

    // A rule the trade must meet; the first one broken is the answer.
    Trade& require(bool met, TradeRefusal otherwise);
    // A price of 0 or less is no sale: a missing price is never a gift.
    Trade& pricedAbove0();
    // Hands the goods over; false when it could not (the price goes back).
    Trade& give(std::function<bool()> step);
    // Runs once the exchange went through, in the order added (statistics,
    // counters, saves).
    Trade& after(std::function<void()> step);
    Trade& giveFirst();

    TradeAnswer check() const;
    TradeAnswer run();

private:
    enum class Direction { Buy, Pay, Gift };
    Trade(Direction direction, int kind, int amount, bool save);
    void take() const;
    void refund() const;

    Direction direction_;
    int kind_;
    int amount_;
    bool save_;
    bool giveFirst_ = false;
    TradeRefusal broken_ = TradeRefusal::None;
    std::function<bool()> give_;
    std::vector<std::function<void()>> after_;
};
