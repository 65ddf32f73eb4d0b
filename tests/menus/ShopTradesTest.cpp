// The trades outside the gear, on the fixture tree: bonus items for gold
// (packs and levels), the early call of a wave and a cleared decoration
// (battle money), a quest's gold and the chest's choice among its
// candidates. A refused trade leaves the wallet, the stock and the save as
// they were; an accepted one changes exactly its price and its goods.
#include <functional>
#include <sstream>

#include "MenusTestSupport.h"
#include "RecordingStatistics.h"
#include "data/BattlePayments.h"
#include "inventory/BonusItemTrades.h"
#include "data/ChestRewards.h"
#include "quests/QuestAward.h"

namespace {

const char* const kItem = "bonusitem_test";

class ShopTrades : public MenusTest {
protected:
    static int money(int kind) { return ScoreCounter::shared().getMoney(kind); }
    static void setGold(int amount) { ScoreCounter::shared().setMoney(kScoreGold, amount, true); }
    static std::string document() {
        std::ostringstream out;
        UserData::shared().document().save(out);
        return out.str();
    }
    RecordingStatistics stats_;
};

TEST_F(ShopTrades, BonusItemsAreRefusedWithoutChangingAnything) {
    struct Case {
        const char* what;
        int gold;
        int storedLevel;
        std::function<Trade()> trade;
        TradeRefusal why;
    };
    const Case cases[] = {
        {"a pack dearer than the gold", 39, 0, [] { return BonusItemTrades::pack(kItem, 5); }, TradeRefusal::NotEnoughMoney},
        {"a pack the table has no price for", 1000, 0, [] { return BonusItemTrades::pack(kItem, 3); },
         TradeRefusal::NotForSale},
        {"an item the table lacks", 1000, 0, [] { return BonusItemTrades::pack("bonusitem_none", 1); },
         TradeRefusal::NotForSale},
        {"a level dearer than the gold", 99, 0, [] { return BonusItemTrades::nextLevel(kItem); },
         TradeRefusal::NotEnoughMoney},
        {"a level past the last button", 100000, 3, [] { return BonusItemTrades::nextLevel(kItem); },
         TradeRefusal::NotForSale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setGold(c.gold);
        UserData::shared().write(std::string("BonusItemLevel") + kItem, c.storedLevel);
        UserData::shared().save();
        const std::string before = document();
        const int owned = UserData::shared().bonusitem_count(kItem);
        EXPECT_EQ(c.trade().run().refusal, c.why);
        EXPECT_EQ(money(kScoreGold), c.gold);
        EXPECT_EQ(UserData::shared().bonusitem_count(kItem), owned);
        EXPECT_EQ(document(), before);
    }
    EXPECT_TRUE(stats_.events.empty());
}

TEST_F(ShopTrades, BonusItemsBoughtChangeTheGoldTheStockAndTheSave) {
    setGold(1000);
    const int owned = UserData::shared().bonusitem_count(kItem);
    const TradeAnswer pack = BonusItemTrades::pack(kItem, 10).run();
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack.cost, 70);
    EXPECT_EQ(money(kScoreGold), 930);
    EXPECT_EQ(UserData::shared().bonusitem_count(kItem), owned + 10);
    const TradeAnswer level = BonusItemTrades::nextLevel(kItem).run();
    ASSERT_TRUE(level);
    EXPECT_EQ(level.cost, 100);
    EXPECT_EQ(money(kScoreGold), 830);
    EXPECT_EQ(BonusItemTrades::level(kItem), 1);
    const std::vector<std::string> reported = {"shop_item_buy item:bonusitem_test",
                                               "shop_item_upgrade item:bonusitem_test,level:1"};
    EXPECT_EQ(stats_.events, reported);
    // All of it was saved: a new run reads it back.
    UserData::destroy();
    ScoreCounter::destroy();
    EXPECT_EQ(money(kScoreGold), 830);
    EXPECT_EQ(UserData::shared().bonusitem_count(kItem), owned + 10);
    EXPECT_EQ(BonusItemTrades::level(kItem), 1);
}

TEST_F(ShopTrades, BattleMoneyFromAnEarlyCallAndADecoration) {
    struct Case {
        float elapsed, duration;
        int bonus;
    };
    // What is left of the countdown pays its part of the level's 100.
    const Case cases[] = {{0, 10, 100}, {2.5f, 10, 75}, {10, 10, 0}, {12, 10, 0}, {-3, 10, 100}, {0, 0.001f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        ScoreCounter::shared().setMoney(kScoreBattleMoney, 20, false);
        const std::string before = document();
        const TradeAnswer answer = BattlePayments::earlyWaveCall(c.elapsed, c.duration, 100).run();
        EXPECT_EQ(answer.accepted(), c.bonus > 0);
        EXPECT_EQ(money(kScoreBattleMoney), 20 + c.bonus);
        EXPECT_EQ(document(), before);  // battle money is never stored
    }
    ASSERT_TRUE(BattlePayments::decorationCleared(15).run());
    EXPECT_EQ(money(kScoreBattleMoney), 35);
}

TEST_F(ShopTrades, AQuestAwardPaysEachCurrencyItHolds) {
    pugi::xml_document doc;
    doc.load_string(R"(<award type="award" gold="20" silver="5"/>)");
    auto award = QuestAward::create();
    award->load(doc.document_element());
    setGold(100);
    ScoreCounter::shared().setMoney(kScoreBattleMoney, 0, false);
    ASSERT_TRUE(award->apply());
    EXPECT_EQ(money(kScoreGold), 140);  // doubled
    EXPECT_EQ(money(kScoreBattleMoney), 10);
}

TEST_F(ShopTrades, TheChestKeepsADrawnCandidateByItsShareOfTheChances) {
    pugi::xml_document doc;
    doc.load_string(R"(<awards>
        <award name="never" probability="0"/><award name="a" probability="1"/><award name="b" probability="3"/>
        </awards>)");
    // The draws in turn: "never", then "a" refused, then "b" kept.
    std::vector<size_t> draws = {0, 1, 2};
    std::vector<float> asked;
    size_t next = 0;
    const pugi::xml_node chosen = ChestRewards::chooseFrom(
        doc.document_element(), [&] { return draws[next++ % draws.size()]; },
        [&](float p) {
            asked.push_back(p);
            return p > 0.5f;
        });
    EXPECT_STREQ(chosen.attribute("name").as_string(), "b");
    EXPECT_EQ(asked, (std::vector<float>{0.25f, 0.75f}));  // the chance-less one is never asked about

    pugi::xml_document empty;
    empty.load_string(R"(<awards><award probability="0"/></awards>)");
    EXPECT_FALSE(ChestRewards::chooseFrom(empty.document_element(), [] { return size_t(0); }, [](float) { return true; }));
}

}  // namespace
