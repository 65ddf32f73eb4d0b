// Every trade in gear checks first and changes nothing when it refuses: the
// gold, the inventory and the save stay as they were; an accepted trade
// changes exactly its price and its goods. The trade path itself gives the
// price back when the goods cannot be handed over.
#include "GearTestSupport.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "data/Trade.h"
#include "inventory/DailyAward.h"
#include "inventory/GearTrades.h"
#include "inventory/VictoryAwards.h"

namespace {

using ItemPtr = InventoryGear::ItemPtr;

int gold() { return ScoreCounter::shared().getMoney(kScoreGold); }
void setGold(int amount) { ScoreCounter::shared().setMoney(kScoreGold, amount, true); }

// Everything a trade could touch: the wallet, the inventory, the user data
// and the save file on disk.
struct Snapshot {
    int gold = 0;
    int battleMoney = 0;
    int capacity = 0;
    int items = 0;
    std::string document;
    std::string saveFile;

    static Snapshot take() {
        Snapshot s;
        // Inside the struct the member gold hides the free function, so the call needs the leading
        // colons.
        s.gold = ::gold();
        s.battleMoney = ScoreCounter::shared().getMoney(kScoreBattleMoney);
        s.capacity = InventoryGear::shared().capacity();
        s.items = count();
        std::ostringstream doc;
        // The whole user data is compared as text, so a key that a trade writes by mistake shows
        // up without being listed here. The file on disk is compared as well: the first catches a
        // change held in memory, the second a save.
        UserData::shared().document().save(doc);
        s.document = doc.str();
        // A save that does not exist yet reads as an empty string, so a trade that creates the
        // file makes the snapshots differ too.
        std::ifstream file(UserData::shared().mainSavePath(), std::ios::binary);
        s.saveFile.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        return s;
    }
    // The defaulted comparison covers each member, so a field added to the struct is compared
    // without further work, provided take() fills it.
    bool operator==(const Snapshot&) const = default;
};

class Trades : public GearWorld {
public:
    // The cases' set-ups reach the world through a reference.
    using GearWorld::clock;
    using GearWorld::equipment;
    using GearWorld::inventory;

    // `cells` items that each take a cell of their own (long upgrades).
    void fillCells(int cells) {
        // The records end in a brace and are simply joined. Each has an id counted from 1, no
        // tower, and a timer of 100000 that starts at the fixture's present time, so the items are
        // still busy when the test uses them.
        std::string data;
        for (int id = 1; id <= cells; ++id)
            data += toStr(id) + " critvalue 3 1 none 100000 100000 " + toStr(clock.time) + " 0}";
        startWith(data);
    }
    // Reads the capacity in force at the call, so it has to run after anything that changes the
    // number of cells.
    void fillInventory() { fillCells(inventory().capacity()); }
    // Each case starts from an empty save.
    static void fresh() {
        // Both paths are copied before the progress is dropped, and the files are deleted after
        // it, so whatever the drop may write goes with them. The loops run many cases inside one
        // test, so the fixture's own set-up does not separate them and this has to.
        const std::string main = UserData::shared().mainSavePath();
        const std::string backup = UserData::shared().backupSavePath();
        dropGearAndProgress();
        std::filesystem::remove(main);
        std::filesystem::remove(backup);
    }
};

// Each row pairs one world with one trade and the single reason it must be refused for. The other
// conditions are met wherever they could hide that reason, for example by plenty of gold when the
// room or the item is at fault.
TEST_F(Trades, ARefusedTradeChangesNothing) {
    // The trade is a function and not a ready Trade because it must be built after setUp has run:
    // looking up item 1 makes sense only once the item has been added.
    struct Case {
        const char* what;
        std::function<void(Trades&)> setUp;
        std::function<Trade()> trade;
        TradeRefusal why;
    };
    // Rows that use get(1) rely on fresh() starting the ids over, so that the first item added is
    // number 1.
    const Case cases[] = {
        {"gear without a price", [](Trades&) { setGold(1000); }, [] { return GearTrades::shopPurchase("power", 1, 0); },
         TradeRefusal::NotForSale},
        {"gear dearer than the gold", [](Trades&) { setGold(29); },
         [] { return GearTrades::shopPurchase("power", 1, 30); }, TradeRefusal::NotEnoughMoney},
        {"gear into a full inventory",
         [](Trades& t) {
             // The gold is set after the inventory is loaded, so the amount does not depend on
             // what loading does to the wallet.
             t.fillInventory();
             setGold(1000);
         },
         [] { return GearTrades::shopPurchase("power", 1, 30); }, TradeRefusal::NoRoom},
        {"selling an attached item",
         [](Trades& t) { ASSERT_TRUE(t.equipment().add("cannon", t.inventory().add("rate", 2))); },
         [] { return GearTrades::sale(InventoryGear::shared().get(1)); }, TradeRefusal::Unavailable},
        {"selling an item no longer there",
         [](Trades& t) {
             // The trade is later offered a new object with the same id, kind and level as the
             // removed item. It must be refused because the inventory does not hold it, however
             // well the values match.
             ItemPtr item = t.inventory().add("rate", 2);
             t.inventory().remove(item);
         },
         [] { return GearTrades::sale(GearItem::create(1, "rate", 2)); }, TradeRefusal::Unavailable},
        {"selling an upgrading item",
         [](Trades& t) { startWith("1 rate 2 1 none 30 60 " + toStr(t.clock.time) + " 0}"); },
         [] { return GearTrades::sale(InventoryGear::shared().get(1)); }, TradeRefusal::Unavailable},
        {"merging without a partner",
         [](Trades& t) {
             t.inventory().add("power", 1);
             setGold(1000);
         },
         [] { return GearTrades::merge(InventoryGear::shared().get(1)); }, TradeRefusal::Unavailable},
        {"merging at the top level",
         [](Trades& t) {
             // There is a partner and enough gold, so only the level can stop this merge.
             t.inventory().add("power", 3);
             t.inventory().add("power", 3);
             setGold(1000);
         },
         [] { return GearTrades::merge(InventoryGear::shared().get(1)); }, TradeRefusal::Unavailable},
        {"merging without the gold",
         [](Trades& t) {
             t.inventory().add("power", 1);
             t.inventory().add("power", 1);
             // Merging two level 1 power items costs 50, as the table of accepted trades shows, so
             // 49 is one short.
             setGold(49);
         },
         [] { return GearTrades::merge(InventoryGear::shared().get(1)); }, TradeRefusal::NotEnoughMoney},
        {"finishing a timer that does not run",
         [](Trades& t) {
             t.inventory().add("power", 1);
             setGold(1000);
         },
         [] { return GearTrades::timerFinish(InventoryGear::shared().get(1)); }, TradeRefusal::Unavailable},
        {"finishing a timer without the gold",
         [](Trades& t) {
             // The same timer costs at least 60 in the table of accepted trades, where 60 is the
             // most it may take, so 10 cannot pay for it.
             startWith("1 power 2 1 none 3600 3600 " + toStr(t.clock.time) + " 0}");
             setGold(10);
         },
         [] { return GearTrades::timerFinish(InventoryGear::shared().get(1)); }, TradeRefusal::NotEnoughMoney},
        {"cells without the gold", [](Trades&) { setGold(100); }, [] { return GearTrades::cellPurchase(); },
         TradeRefusal::NotEnoughMoney},
        {"cells past the last one",
         [](Trades& t) {
             // The capacity is raised through the stored value: it is written and saved, and the
             // second restart makes the inventory read it. The gold comes last and is ample, so
             // the refusal cannot be about the price.
             restart();
             UserData::shared().write("InventoryGear_capacity", InventoryGear::kMaxCapacity);
             UserData::shared().save();
             restart();
             setGold(1000000);
         },
         [] { return GearTrades::cellPurchase(); }, TradeRefusal::Unavailable},
        {"an award that does not fit",
         [](Trades& t) { t.fillInventory(); }, [] { return GearTrades::award("power", 1, 2); }, TradeRefusal::NoRoom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        // A failed ASSERT in a set-up leaves only that lambda. The loop goes on, and the trace
        // names the case that failed.
        c.setUp(*this);
        const Snapshot before = Snapshot::take();
        // check() and run() each get a newly built trade and must give the same reason. The
        // snapshot was taken before both, so a check that changes something fails the comparison
        // below as well.
        EXPECT_EQ(c.trade().check().refusal, c.why);
        EXPECT_EQ(c.trade().run().refusal, c.why);
        EXPECT_TRUE(Snapshot::take() == before);
    }
}

TEST_F(Trades, AnAcceptedTradeChangesItsPriceAndItsGoods) {
    // The cost is positive whichever way the gold goes: a sale answers 40 and the wallet gains 40,
    // a purchase answers 30 and the wallet loses 30. Only goldDelta tells the direction.
    struct Case {
        const char* what;
        std::function<void(Trades&)> setUp;
        std::function<Trade()> trade;
        int cost;       // what the answer names
        int goldDelta;  // what the wallet shows after
        int itemDelta;
        int cellDelta;
    };
    // The number of cells in one purchase comes from the gear data, so the expected change follows
    // that data.
    const int cells = GearsBase::shared().expandInventoryValue();
    const Case cases[] = {
        {"gear from the shop", [](Trades&) { setGold(100); }, [] { return GearTrades::shopPurchase("power", 2, 30); },
         30, -30, 1, 0},
        {"an item sold for its level's price", [](Trades& t) { t.inventory().add("rate", 2); },
         [] { return GearTrades::sale(InventoryGear::shared().get(1)); }, 40, 40, -1, 0},
        {"two items merged for the level's price",
         [](Trades& t) {
             // Two items become one, which is why the item count falls by one.
             t.inventory().add("power", 1);
             t.inventory().add("power", 1);
             setGold(100);
         },
         [] { return GearTrades::merge(InventoryGear::shared().get(1)); }, 50, -50, -1, 0},
        {"a timer finished for what is left, never more than asked",
         [](Trades& t) {
             // The second argument of timerFinish caps the price, here at 60, and leaves 40 of the
             // 100. In the next row a cap of 0 means free, unlike a shop price of 0, which means
             // not for sale.
             startWith("1 power 2 1 none 3600 3600 " + toStr(t.clock.time) + " 0}");
             setGold(100);
         },
         [] { return GearTrades::timerFinish(InventoryGear::shared().get(1), 60); }, 60, -60, 0, 0},
        {"a timer whose question asked nothing",
         [](Trades& t) { startWith("1 power 2 1 none 3600 3600 " + toStr(t.clock.time) + " 0}"); },
         [] { return GearTrades::timerFinish(InventoryGear::shared().get(1), 0); }, 0, 0, 0, 0},
        {"the next cells", [](Trades&) { setGold(1000); }, [] { return GearTrades::cellPurchase(); }, 310, -310, 0,
         cells},
        {"an award of three", [](Trades&) {}, [] { return GearTrades::award("crit", 1, 3); }, 0, 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        c.setUp(*this);
        // Taken before check(), so anything that check() charged would show in the differences
        // below.
        const Snapshot before = Snapshot::take();
        ASSERT_TRUE(c.trade().check().accepted());
        const TradeAnswer answer = c.trade().run();
        ASSERT_TRUE(answer.accepted());
        EXPECT_EQ(answer.cost, c.cost);
        const Snapshot after = Snapshot::take();
        EXPECT_EQ(after.gold - before.gold, c.goldDelta);
        EXPECT_EQ(after.items - before.items, c.itemDelta);
        EXPECT_EQ(after.capacity - before.capacity, c.cellDelta);
        EXPECT_EQ(after.battleMoney, before.battleMoney);
        // The gold is stored: a new run reads the same amount.
        restart();
        EXPECT_EQ(gold(), after.gold);
    }
}

// The quest counter's key ends in the kind and the level reached: two level 1 power items give
// power2. Items 1 and 2 go into the merge, so the sale uses item 3.
TEST_F(Trades, AMergeCountsForTheQuestsAndAFirstSaleIsStoredOnce) {
    inventory().add("power", 1);
    inventory().add("power", 1);
    inventory().add("rate", 1);
    inventory().add("rate", 1);
    setGold(1000);
    ASSERT_TRUE(GearTrades::merge(inventory().get(1)).run());
    EXPECT_EQ(UserData::shared().get("QuestTaskGearUpgradepower2", 0), 1);
    EXPECT_TRUE(UserData::shared().get("inventory_first_upgrade", false));
    ASSERT_TRUE(GearTrades::sale(inventory().get(3)).run());
    EXPECT_TRUE(UserData::shared().get("inventory_first_sell", false));
}

TEST_F(Trades, GoodsThatCannotBeHandedOverGiveThePriceBack) {
    setGold(100);
    int told = 0;
    ScoreCounter::shared().observer(kScoreGold).add(7, [&](int) { ++told; });
    bool afterRan = false;
    // The price of 30 is affordable, so the refusal comes from the goods: the gold goes from 100
    // to 70 and back to 100, which the observer sees as two changes.
    const TradeAnswer answer =
        Trade::buy(kScoreGold, 30).give([] { return false; }).after([&] { afterRan = true; }).run();
    EXPECT_EQ(answer.refusal, TradeRefusal::Declined);
    EXPECT_EQ(gold(), 100);
    EXPECT_EQ(told, 2);  // taken, then given back
    EXPECT_FALSE(afterRan);
    // The observer holds a reference to a local variable, so it must be removed by its key before
    // the test ends.
    ScoreCounter::shared().observer(kScoreGold).remove(7);

    // Goods handed over first never touch the wallet when they fail.
    const Snapshot before = Snapshot::take();
    EXPECT_EQ(Trade::buy(kScoreGold, 30).giveFirst().give([] { return false; }).run().refusal,
              TradeRefusal::Declined);
    EXPECT_TRUE(Snapshot::take() == before);
}

TEST_F(Trades, TheTradeTakesThePriceBeforeOrAfterTheGoodsAsAsked) {
    setGold(100);
    for (bool giveFirst : {false, true}) {
        SCOPED_TRACE(giveFirst);
        std::vector<std::string> order;
        ScoreCounter::shared().observer(kScoreGold).add(7, [&](int) { order.push_back("gold"); });
        Trade trade = Trade::buy(kScoreGold, 10)
                          .give([&] {
                              order.push_back("goods");
                              return true;
                          })
                          .after([&] { order.push_back("after"); });
        // Called for its effect on the trade itself; the result is not needed.
        if (giveFirst) trade.giveFirst();
        ASSERT_TRUE(trade.run());
        const std::vector<std::string> expected =
            giveFirst ? std::vector<std::string>{"goods", "gold", "after"} : std::vector<std::string>{"gold", "goods", "after"};
        // Comparing the whole list also proves that the wallet reports exactly one change per
        // trade.
        EXPECT_EQ(order, expected);
        ScoreCounter::shared().observer(kScoreGold).remove(7);
    }
    // Two trades of 10, one in each order, from 100.
    EXPECT_EQ(gold(), 80);
}

TEST_F(Trades, TheDailyAwardIsStoredOnlyWhenItWasGiven) {
    // Reward 1, gear, into a full inventory: nothing given, the day still due.
    fillInventory();
    const Snapshot before = Snapshot::take();
    EXPECT_EQ(DailyAward::take(1).refusal, TradeRefusal::NoRoom);
    EXPECT_TRUE(Snapshot::take() == before);
    EXPECT_EQ(DailyAward::getDayNumber(), 1);

    // Reward 6, the gold: paid, and the day and the number kept.
    setGold(10);
    // The inventory is still full here, which does not matter to an award of gold.
    ASSERT_TRUE(DailyAward::take(6));
    EXPECT_EQ(gold(), 10 + DailyAward::kGoldAward);
    EXPECT_EQ(DailyAward::getDayNumber(), 0);
    EXPECT_EQ(DailyAward::nextAwardNumber(), 1);  // round the cycle
    restart();
    EXPECT_EQ(gold(), 10 + DailyAward::kGoldAward);
    EXPECT_EQ(DailyAward::getDayNumber(), 0);
}

TEST_F(Trades, VictoryAwardsGiveWhatFitsAndKeepTheRest) {
    // Leaves exactly one free cell.
    fillCells(inventory().capacity() - 1);
    std::vector<VictoryAwards::Award> awards = {{"power", 1}, {"rate", 2}, {"rate", 2}};
    // The answer is about the whole list: one award that finds no room makes it false, even though
    // the first would fit.
    EXPECT_FALSE(VictoryAwards::fit(awards));
    // Awards that were handed over are taken out of the list, so it must not be const, and what
    // remains can be offered again.
    VictoryAwards::give(awards);
    // The first takes the last cell, the rate items find none.
    const std::vector<VictoryAwards::Award> left = {{"rate", 2}, {"rate", 2}};
    EXPECT_EQ(awards, left);
    // The first two windows' fixed awards, by stars.
    const std::vector<VictoryAwards::Award> first = {{"rate", 3}, {"radius", 1}, {"radius", 1}};
    const std::vector<VictoryAwards::Award> second = {{"power", 3}, {"rate", 3}};
    EXPECT_EQ(VictoryAwards::fixed(0, 1), first);
    EXPECT_EQ(VictoryAwards::fixed(1, 2), second);
    // Windows count from 0, so this is the third, which has no fixed awards even with three stars.
    EXPECT_TRUE(VictoryAwards::fixed(2, 3).empty());
}

}  // namespace
