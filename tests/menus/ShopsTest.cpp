// The item shop and the gear shop on the fixture tree: level macros and the
// starting gift, the level buttons, purchases with and without the gold,
// the don't-ask tick, and a gear purchase into a full inventory.
#include "MenusTestSupport.h"
#include "RecordingStatistics.h"
#include "app/GameTypes.h"
#include "framework/SmartScene.h"
#include "engine/Label.h"
#include "framework/ScrollMenu.h"
#include "framework/ValueConvert.h"
#include "framework/kxMenuItem.h"
#include "dialogs/DialogConfirm.h"
#include "dialogs/ItemShop.h"
#include "menus/ShopGear.h"

namespace {

// Works the two shops by calling the callbacks behind their buttons, then compares gold, stock,
// stored levels, labels and reported events. The fixture runs a scene for the shop windows and for
// the questions they push on top, and records statistics from before its set-up until after its
// tear-down. Level steps act on the shop's "activeitem" property, so a test sets that before it
// calls an upgrade. Amounts are often chosen one coin below a price, to show that a refused
// purchase leaves the state alone before the accepted one changes it.
const char* const kItem = "bonusitem_test";

class ShopsTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        registerGameTypes();
        // Loads the fixture's sprite sheet under the name "images" before a test builds a shop
        // layout.
        ImageManager::shared().load_plist("images/dots.plist", "images");
        scene_ = SmartScene::create(LayerExt::create());
        eng::Director::getInstance().runWithScene(scene_);
        frames(1);
    }
    void TearDown() override {
        // Releases the fixture's hold on the scene and its windows before the base tear-down runs.
        scene_.reset();
        MenusTest::TearDown();
    }
    static int gold() { return ScoreCounter::shared().getMoney(kScoreGold); }
    static void setGold(int amount) { ScoreCounter::shared().setMoney(kScoreGold, amount, false); }
    // Returns null when the layout gives no shop, so callers assert on the result. The frame lets
    // the pushed window settle before a test reads it.
    eng::IntrusivePtr<ItemShop> openShop() {
        auto shop = ItemShop::create("ini/layers/itemshop_upgrade.xml");
        if (shop) scene_->pushLayer(shop, true);
        frames(1);
        return shop;
    }
    // The layer on top of the scene's stack, when it is named so.
    eng::Node* top(const std::string& name) {
        eng::Node* node = scene_->getChildByName(name);
        return node && node->getParent() ? node : nullptr;
    }
    // A wrong path or a node that is not a label gives "<missing>", so the comparison fails with a
    // readable text instead of a crash.
    static std::string text(NodeExt& node, const std::string& path) {
        auto* label = dynamic_cast<eng::Label*>(node.getChildByPath(path));
        return label ? label->getString() : "<missing>";
    }

    eng::IntrusivePtr<SmartScene> scene_;
    RecordingStatistics stats_;
};

TEST_F(ShopsTest, LevelMacrosFollowTheStoredLevels) {
    // Levels 3 and 4 lie on either side of a step: 3 still gives "1" while 4 gives "2", and 7
    // gives "3". Level 0, nothing bought yet, already counts as "1".
    const std::pair<int, std::string> cases[] = {{0, "1"}, {3, "1"}, {4, "2"}, {7, "3"}};
    for (const auto& [level, macro] : cases) {
        UserData::shared().write(std::string("BonusItemLevel") + kItem, level);
        UserData::shared().write("BonusItemLevelbonusitem_healing", level);
        // Called again for each level, so it must overwrite the macros left by the round before.
        ItemShop::initializeMacroses();
        EXPECT_EQ(xmlLoader::macros::get(std::string(kItem) + "_level"), macro) << level;
        EXPECT_EQ(xmlLoader::macros::get("bonusitem_healing_level"), macro) << level;
    }
}

TEST_F(ShopsTest, TheStartingGiftComesOnce) {
    ItemShop::initializeMacroses();
    ItemShop::initializeMacroses();
    UserData& user = UserData::shared();
    // Two calls have run, so a gift without a flag would have left 100 here.
    EXPECT_EQ(user.bonusitem_count("bonusitem_lighting"), 50);
    EXPECT_EQ(user.bonusitem_count(kItem), 50);  // the content's own item gets it too
    // A restart reads the flag from the save.
    user.save();
    // This ends the object that the local reference points to, so the last check asks shared()
    // again.
    UserData::destroy();
    ItemShop::initializeMacroses();
    EXPECT_EQ(UserData::shared().bonusitem_count("bonusitem_lighting"), 50);
}

TEST_F(ShopsTest, LevelButtonsOpenFromTheNextLevelOnAndOnlyItLeadsToTheQuestion) {
    // With level 1 stored, button 1 is behind the player, 2 is the next step and 3 lies too far
    // ahead.
    UserData::shared().write(std::string("BonusItemLevel") + kItem, 1);
    auto shop = openShop();
    ASSERT_TRUE(shop);
    auto button = [&](const char* k) {
        return dynamic_cast<kxMenuItem*>(shop->getChildByPath(std::string(kItem) + "/menu/" + k));
    };
    ASSERT_TRUE(button("1") && button("2") && button("3"));
    // A level already owned is disabled, faded and grey. Button 3 stays enabled although it cannot
    // be bought yet, because pressing it explains why.
    EXPECT_FALSE(button("1")->isEnabled());
    EXPECT_EQ(button("1")->getOpacity(), 100);
    EXPECT_EQ(button("1")->getColor(), eng::Color3B(128, 128, 128));
    EXPECT_TRUE(button("2")->isEnabled());
    EXPECT_TRUE(button("3")->isEnabled());
    EXPECT_EQ(button("2")->getOpacity(), 255);
    EXPECT_EQ(text(*button("3"), "normal/cost"), "@300");

    shop->setProperty("activeitem", kItem);
    // Skipping level 2 opens the "fail" window in place of the question. It is removed afterwards,
    // so the next call starts from the bare shop.
    shop->cb_upgrade(nullptr, 3);  // not the next level
    frames(1);
    EXPECT_TRUE(top("fail"));
    EXPECT_FALSE(top("upgrade"));
    top("fail")->removeFromParent(true);
    frames(1);
    shop->cb_upgrade(nullptr, 2);
    frames(1);
    ASSERT_TRUE(top("upgrade"));
    // A macro that is not set reads back as its own name, so "cost" shows that the price was taken
    // out again once the question had loaded.
    EXPECT_EQ(xmlLoader::macros::get("cost"), "cost");  // only set while the question loads
}

TEST_F(ShopsTest, PurchasesNeedTheGoldAndAreReported) {
    auto shop = openShop();
    ASSERT_TRUE(shop);
    // One item costs 10 and a pack of five 40, so the pack is cheaper than five single ones.
    EXPECT_EQ(text(*shop, std::string("menu/") + kItem + "_buy/normal/cost"), "@10");
    EXPECT_EQ(text(*shop, std::string("menu/") + kItem + "_buy5/normal/cost"), "@40");
    const int owned = UserData::shared().bonusitem_count(kItem);

    // One coin short of the pack's 40: nothing moves and nothing is reported. The same 39 then
    // pays for a single item and leaves 29.
    setGold(39);
    shop->cb_buy(nullptr, kItem, 5);
    EXPECT_EQ(gold(), 39);
    EXPECT_EQ(UserData::shared().bonusitem_count(kItem), owned);
    EXPECT_TRUE(stats_.events.empty());

    shop->cb_buy(nullptr, kItem, 1);
    EXPECT_EQ(gold(), 29);
    EXPECT_EQ(UserData::shared().bonusitem_count(kItem), owned + 1);
    // The open window's count must follow the purchase without being built again.
    EXPECT_EQ(text(*shop, std::string("menu/") + kItem + "_count"), toStr(owned + 1));
    ASSERT_EQ(stats_.events.size(), 1u);
    EXPECT_EQ(stats_.events[0], "shop_item_buy item:bonusitem_test");

    // A level step without the gold changes nothing; with it, one level.
    shop->setProperty("activeitem", kItem);
    // One coin short of the level's 100. The answer is still true, which lets the question close,
    // but the stored level stays 0; with 150 the step goes through and leaves 50.
    setGold(99);
    EXPECT_TRUE(shop->cb_upgradeAnswer(DialogConfirm::Yes, 1));
    EXPECT_EQ(UserData::shared().get(std::string("BonusItemLevel") + kItem, 0), 0);
    setGold(150);
    EXPECT_TRUE(shop->cb_upgradeAnswer(DialogConfirm::Yes, 1));
    EXPECT_EQ(UserData::shared().get(std::string("BonusItemLevel") + kItem, 0), 1);
    EXPECT_EQ(gold(), 50);
    EXPECT_EQ(stats_.events.back(), "shop_item_upgrade item:bonusitem_test,level:1");
    // The bought level's button is disabled in the same window, as it would be in a newly opened
    // one.
    EXPECT_FALSE(dynamic_cast<kxMenuItem*>(shop->getChildByPath(std::string(kItem) + "/menu/1"))->isEnabled());
    // "No" never buys.
    setGold(1000);
    // There is plenty of gold, so the level can stay at 1 only because of the answer.
    EXPECT_TRUE(shop->cb_upgradeAnswer(DialogConfirm::No, 2));
    EXPECT_EQ(UserData::shared().get(std::string("BonusItemLevel") + kItem, 0), 1);
}

TEST_F(ShopsTest, TheDontAskTickMakesLaterStepsWithoutTheQuestion) {
    auto shop = openShop();
    ASSERT_TRUE(shop);
    shop->setProperty("activeitem", kItem);
    setGold(1000);
    DialogConfirm::setDontAsk("dialog_bunusitem_upgrade");
    EXPECT_FALSE(DialogConfirm::isDontAsk("dialog_bunusitem_fail"));  // the tick is per question
    // With the tick set, the call buys at once: no "upgrade" window appears, level 1 is stored and
    // 1000 - 100 leaves 900.
    shop->cb_upgrade(nullptr, 1);
    frames(1);
    EXPECT_FALSE(top("upgrade"));
    EXPECT_EQ(UserData::shared().get(std::string("BonusItemLevel") + kItem, 0), 1);
    EXPECT_EQ(gold(), 900);
}

TEST_F(ShopsTest, ClosingWithALevelPanelOpenGoesBackToTheList) {
    auto shop = openShop();
    ASSERT_TRUE(shop);
    shop->setProperty("activeitem", kItem);
    // While an item is active, closing only clears it and the shop stays on the scene. The second
    // call finds none active and removes the window, which takes effect within the next frames.
    shop->disappearance(false);
    frames(2);
    EXPECT_TRUE(shop->getParent());
    EXPECT_EQ(shop->getActiveItem(), "");
    shop->disappearance(false);
    frames(2);
    EXPECT_FALSE(shop->getParent());
}

TEST_F(ShopsTest, GearPricesComeFromTheButtonsWithOrWithoutTheCoinSign) {
    auto shop = ShopGear::create();
    ASSERT_TRUE(shop);
    auto* gears = dynamic_cast<ScrollMenu*>(shop->getChildByPath("gears"));
    ASSERT_TRUE(gears);
    // The price is read from the button's own label as a number, with or without a sign in front.
    // A null node, or one without a price label, counts as 0.
    EXPECT_EQ(ShopGear::getCost(gears->getItemByName("power2")), 300);
    EXPECT_EQ(ShopGear::getCost(gears->getItemByName("rate1")), 120);
    EXPECT_EQ(ShopGear::getCost(nullptr), 0);
    EXPECT_EQ(ShopGear::getCost(shop.get()), 0);  // no price label
}

TEST_F(ShopsTest, GearPurchasesWaitForTheGoldAndForRoom) {
    auto shop = ShopGear::create();
    ASSERT_TRUE(shop);
    scene_->pushLayer(shop, true);
    frames(1);
    InventoryGear& inventory = InventoryGear::shared();

    setGold(100);
    // False keeps the question open, as 100 gold does not cover 300. "No" gives true, so the
    // question closes with nothing bought.
    EXPECT_FALSE(shop->cb_buyAnswer(DialogConfirm::Yes, "power", 2, 300));  // the question stays
    EXPECT_EQ(gold(), 100);
    EXPECT_TRUE(shop->cb_buyAnswer(DialogConfirm::No, "power", 2, 300));

    // Every cell taken: only an equal idle item makes room.
    inventory.add("power", 2);
    // The power item took one cell and the junk takes the rest, so the inventory is full with
    // exactly one item that equals a later purchase.
    for (int i = 1; inventory.isFreeSpace(); ++i) inventory.add("junk" + toStr(i), 1);
    setGold(1000);
    // The gold would cover 120, but no equal item is held and there is no room, so more cells are
    // offered and nothing is charged.
    EXPECT_FALSE(shop->cb_buyAnswer(DialogConfirm::Yes, "rate", 1, 120));
    frames(1);
    EXPECT_TRUE(top("expand"));
    EXPECT_EQ(gold(), 1000);
    EXPECT_FALSE(inventory.isExistEqual("rate", 1));

    // Accepted in the same full inventory because an equal power item is already held; 1000 - 300
    // leaves 700.
    EXPECT_TRUE(shop->cb_buyAnswer(DialogConfirm::Yes, "power", 2, 300));
    EXPECT_EQ(gold(), 700);
    InventoryGear::List items;
    inventory.fetch(items);
    // The list names both power items separately, so the second one was really added and did not
    // just replace the first.
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](auto& i) { return i->getName() == "power"; }), 2);
    EXPECT_EQ(stats_.events.back(), "shop_gears gear_level:2,gear_name:power");
}

}  // namespace
