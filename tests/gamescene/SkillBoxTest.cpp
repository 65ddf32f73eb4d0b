// The skill box on the battle screen: a cooldown button's states and fill,
// the box's states (closed, open, waiting for a target), a drop through the
// board that takes one item from the stock, a refused drop that takes
// nothing, the last item disabling its button, "autoclose", and the item
// shop opened from the box over the paused battle, whose item then drops.
#include "BattleScreenTestSupport.h"

#include <algorithm>

#include "battle/Unit.h"
#include "data/UnitType.h"
#include "engine/Label.h"
#include "framework/kxMenuItem.h"
#include "gamescene/BattleResources.h"
#include "gamescene/BoxMenu.h"
#include "gamescene/MenuItemCooldown.h"
#include "gamescene/ScoresNode.h"
#include "dialogs/ItemShop.h"

namespace {

using Button = MenuItemCooldown;

const char* const kBomb = "bonusitem_bomb";
const char* const kFrost = "bonusitem_frost";

std::string countText(BoxMenu* box, const std::string& item) {
    auto* label = dynamic_cast<eng::Label*>(box->getChildByPath(item + "/count"));
    return label ? label->getString() : "(none)";
}

}  // namespace

class SkillBoxTest : public BattleScreenTest {
protected:
    // A battle of level 0 whose first wave has started, the box activated,
    // for a player the box's lesson has introduced (so the wave opens it).
    BoxMenu* startBattle() {
        UserData::shared().write("tutoriallevel1_box", 2);
        GameLayer* layer = start(0);
        if (!layer || layer->getSkillBoxes().empty()) return nullptr;
        frames(90);  // the camera flight ends and touches are taken
        layer->callWaveWithoutBonus();
        frames(2);
        return layer->getSkillBoxes().front().get();
    }
    static eng::Vec2 roadOnScreen() { return GameLayer::getInstance()->mapToScreen({780, 600}); }
    static eng::Vec2 meadowOnScreen() { return GameLayer::getInstance()->mapToScreen({300, 1300}); }
};

TEST_F(SkillBoxTest, ACooldownButtonCanBeChosenOnlyWhenFull) {
    loadBattleResources();
    int clicks = 0;
    auto button = Button::create("images::skills/bomb_wait.png", "images::skills/bomb_selected.png",
                                 "images::skills/bomb_wait.png", "images::skills/bomb.png", "images::skills/bomb.png",
                                 10, [&clicks](eng::Ref*) { ++clicks; });
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->getFillOverlay(), nullptr);
    EXPECT_EQ(button->getStateId(), Button::kStateFilling);
    struct Step { float dt; float percent; };
    for (Step s : {Step{2.5f, 25}, Step{2.5f, 50}, Step{4.9f, 99}}) {
        button->update(s.dt);
        EXPECT_NEAR(button->getFillOverlay()->getPercentage(), s.percent, 0.5f);
        button->activate();
        EXPECT_EQ(clicks, 0);
    }
    button->update(0.2f);
    EXPECT_EQ(button->getStateId(), Button::kStateIdle);
    EXPECT_FALSE(button->getFillOverlay()->isVisible());
    button->activate();
    EXPECT_EQ(button->getStateId(), Button::kStateSelected);
    button->activate();
    EXPECT_EQ(button->getStateId(), Button::kStateIdle);
    EXPECT_EQ(clicks, 2);

    // Whatever the state, run() fills again from the start.
    button->select();
    button->run();
    EXPECT_EQ(button->getStateId(), Button::kStateFilling);
    EXPECT_FLOAT_EQ(button->getRemaining(), 10);
    button->setEnabled(false);
    EXPECT_EQ(button->getStateId(), Button::kStateDisabled);
    EXPECT_FALSE(button->isEnabled());
    button->update(20);
    EXPECT_EQ(button->getStateId(), Button::kStateDisabled);
    button->setEnabled(true);
    EXPECT_EQ(button->getStateId(), Button::kStateFilling);
    // A duration that is no number fills at once instead of never.
    button->setDuration(std::stof("nan"));
    button->run();
    button->update(0.01f);
    EXPECT_EQ(button->getStateId(), Button::kStateIdle);
}

TEST_F(SkillBoxTest, ADropTakesOneItemAndTheLastOneDisablesItsButton) {
    UserData::shared().bonusitem_add(kBomb, 1);
    BoxMenu* box = startBattle();
    ASSERT_NE(box, nullptr);
    GameLayer* layer = GameLayer::getInstance();
    Button* bomb = box->getButton(kBomb);
    Button* frost = box->getButton(kFrost);
    ASSERT_TRUE(bomb && frost);
    // The first wave opened the box; stock makes a button ready at once.
    EXPECT_EQ(box->getStateId(), BoxMenu::kStateOpen);
    EXPECT_EQ(bomb->getStateId(), Button::kStateIdle);
    EXPECT_EQ(frost->getStateId(), Button::kStateDisabled);
    EXPECT_EQ(countText(box, kBomb), "1");
    EXPECT_EQ(countText(box, kFrost), "0");

    // Choosing the same item twice goes back to the open box.
    layer->tap(onScreen(bomb));
    EXPECT_EQ(box->getStateId(), BoxMenu::kStateWait);
    EXPECT_EQ(box->getPendingItem(), kBomb);
    EXPECT_EQ(bomb->getStateId(), Button::kStateSelected);
    frames(40);
    layer->tap(onScreen(bomb));
    EXPECT_EQ(box->getStateId(), BoxMenu::kStateOpen);
    EXPECT_EQ(box->getPendingItem(), "");
    EXPECT_EQ(bomb->getStateId(), Button::kStateIdle);

    // Away from the road the board refuses: nothing is taken.
    frames(40);
    layer->tap(onScreen(bomb));
    frames(40);
    layer->tap(meadowOnScreen());
    EXPECT_EQ(box->getStateId(), BoxMenu::kStateOpen);
    EXPECT_EQ(UserData::shared().bonusitem_count(kBomb), 1);
    EXPECT_EQ(bomb->getStateId(), Button::kStateIdle);
    EXPECT_EQ(layer->getPendingBonus(), "");

    const size_t units = layer->getGameBoard().getUnits().size();
    frames(40);
    layer->tap(onScreen(bomb));
    frames(40);
    layer->tap(roadOnScreen());
    EXPECT_EQ(UserData::shared().bonusitem_count(kBomb), 0);
    EXPECT_GT(layer->getGameBoard().getUnits().size(), units);
    EXPECT_EQ(bomb->getStateId(), Button::kStateDisabled);
    EXPECT_EQ(countText(box, kBomb), "0");
    EXPECT_EQ(box->getStateId(), BoxMenu::kStateOpen);

    // More stock brings the button back, filling.
    UserData::shared().bonusitem_add(kBomb, 2);
    box->displayCountItems();
    EXPECT_EQ(countText(box, kBomb), "2");
    EXPECT_EQ(bomb->getStateId(), Button::kStateFilling);
}

// A newcomer meets the box on the level that explains it: before its lesson
// the first wave activates the box but leaves it shut.
TEST_F(SkillBoxTest, TheFirstWaveOpensTheBoxOnlyOnceItsLessonWasShown) {
    for (int shown : {0, 1}) {
        SCOPED_TRACE(shown);
        UserData::shared().write("tutoriallevel1_box", shown);
        GameLayer* layer = start(0);
        ASSERT_NE(layer, nullptr);
        frames(90);
        BoxMenu* box = layer->getSkillBoxes().front().get();
        EXPECT_EQ(box->getStateId(), BoxMenu::kStateClose);
        layer->callWaveWithoutBonus();
        frames(2);
        EXPECT_EQ(box->getStateId(), shown ? BoxMenu::kStateOpen : BoxMenu::kStateClose);
    }
}

TEST_F(SkillBoxTest, BeforeTheGameStartsATapOnTheFieldLeavesTheBoxWaiting) {
    UserData::shared().bonusitem_add(kBomb, 3);
    GameLayer* layer = start(0);
    ASSERT_NE(layer, nullptr);
    frames(90);
    BoxMenu* box = layer->getSkillBoxes().front().get();
    Button* bomb = box->getButton(kBomb);
    // A consumable in stock starts filling when the box is made.
    EXPECT_EQ(bomb->getStateId(), Button::kStateFilling);
    box->openPanel();
    box->get_callback_by_description(kBomb)(bomb);
    ASSERT_EQ(box->getStateId(), BoxMenu::kStateWait);
    layer->tap(roadOnScreen());
    EXPECT_EQ(box->getStateId(), BoxMenu::kStateWait);
    EXPECT_EQ(UserData::shared().bonusitem_count(kBomb), 3);
    box->closePanel();
    EXPECT_EQ(box->getStateId(), BoxMenu::kStateClose);
    EXPECT_EQ(box->getSelectedButton(), nullptr);
}

TEST_F(SkillBoxTest, WithAutocloseADropAndATapBesideCloseTheBox) {
    eng::FileUtils::getInstance().setOverlayRoot(std::string(PALISADE_FIXTURES) + "/gamescene");
    BoxMenu* box = startBattle();
    eng::FileUtils::getInstance().setOverlayRoot("");
    ASSERT_NE(box, nullptr);
    GameLayer* layer = GameLayer::getInstance();
    Button* bomb = box->getButton(kBomb);
    ASSERT_NE(bomb, nullptr);
    // A free item is active without stock; its cooldown comes from the table.
    EXPECT_TRUE(box->isItemActive(kBomb));
    EXPECT_FALSE(box->isItemActive(kFrost));
    EXPECT_FLOAT_EQ(bomb->getDuration(), DataBase::shared().get<float>(kBomb, "cooldown", 0));

    EXPECT_EQ(box->getStateId(), BoxMenu::kStateOpen);
    layer->tap(meadowOnScreen());
    EXPECT_EQ(box->getStateId(), BoxMenu::kStateClose);

    frames(40);  // the closed box ignores taps for half a second
    box->openPanel();
    box->get_callback_by_description(kBomb)(bomb);
    ASSERT_EQ(box->getStateId(), BoxMenu::kStateWait);
    layer->tap(roadOnScreen());
    EXPECT_EQ(box->getStateId(), BoxMenu::kStateClose);
    EXPECT_EQ(UserData::shared().bonusitem_count(kBomb), 0);  // nothing to take
    EXPECT_EQ(bomb->getStateId(), Button::kStateFilling);
}

TEST_F(SkillBoxTest, ADropAskedForWhileTheBattleIsBlockedNeverFalls) {
    UserData::shared().bonusitem_add(kBomb, 2);
    BoxMenu* box = startBattle();
    ASSERT_NE(box, nullptr);
    GameLayer* layer = GameLayer::getInstance();
    // A lesson blocks the battle screen while the player aims.
    layer->setEnabled(false);
    box->get_callback_by_description(kBomb)(box->getButton(kBomb));
    layer->tap(roadOnScreen());
    layer->setEnabled(true);
    frames(40);
    layer->tap(meadowOnScreen());
    EXPECT_EQ(UserData::shared().bonusitem_count(kBomb), 2);
    EXPECT_EQ(layer->getPendingBonus(), "");
}

TEST_F(SkillBoxTest, TheShopOpenedFromTheBoxPausesTheBattleAndWhatItSellsDropsInIt) {
    UserData::shared().write("ItemShop_award", true);  // no starting gift: the count is what was bought
    BoxMenu* box = startBattle();
    ASSERT_NE(box, nullptr);
    ScoreCounter::shared().setMoney(kScoreGold, 100, false);
    GameLayer* layer = GameLayer::getInstance();
    Button* bomb = box->getButton(kBomb);
    eng::Node* shopButton = box->getChildByName("shop");
    ASSERT_TRUE(bomb && shopButton);
    ASSERT_EQ(bomb->getStateId(), Button::kStateDisabled);
    setMoney(77);
    bomb->setDuration(1);

    // A creep on its way, to see the battle stop.
    const auto& units = layer->getGameBoard().getUnits();
    auto creep = [&units]() -> Unit* {
        for (const auto& unit : units)
            if (unit->getType() == UnitType::creep) return unit.get();
        return nullptr;
    };
    for (int i = 0; i < 600 && !creep(); ++i) frames(1);
    eng::IntrusivePtr<Unit> walker(creep());
    ASSERT_NE(walker, nullptr);

    layer->tap(onScreen(shopButton));
    frames(2);
    ItemShop* shop = nullptr;
    for (const auto& child : scene_->getChildren())
        if (auto* found = dynamic_cast<ItemShop*>(child.get())) shop = found;
    ASSERT_NE(shop, nullptr);
    // Over the battle's bar, which is darkened with the battle.
    const int hud = scene_->getScoresNode()->getLocalZOrder();
    EXPECT_GT(shop->getLocalZOrder(), hud);
    EXPECT_TRUE(std::any_of(scene_->getChildren().begin(), scene_->getChildren().end(), [hud, shop](const auto& child) {
        return child->getName() == "shadow" && child->getLocalZOrder() > hud && child->getLocalZOrder() < shop->getLocalZOrder();
    }));
    // The battle stands still under the shop.
    EXPECT_FALSE(layer->isRunning());
    const eng::Vec2 before = walker->getPosition();
    frames(60);
    EXPECT_EQ(walker->getPosition(), before);

    // One bomb for gold; the battle's money is not the shop's.
    auto* buy = dynamic_cast<kxMenuItem*>(shop->getChildByPath("menu/bonusitem_bomb_buy"));
    ASSERT_NE(buy, nullptr);
    layer->tap(onScreen(buy));
    EXPECT_EQ(UserData::shared().bonusitem_count(kBomb), 1);
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreGold), 100 - ItemShop::getCost(kBomb, 1));
    EXPECT_EQ(money(), 77);
    auto* shopCount = dynamic_cast<eng::Label*>(shop->getChildByPath("menu/bonusitem_bomb_count"));
    ASSERT_NE(shopCount, nullptr);
    EXPECT_EQ(shopCount->getString(), "1");
    // Too little gold for a pack buys nothing.
    layer->tap(onScreen(shop->getChildByPath("menu/bonusitem_bomb_buy5")));
    EXPECT_EQ(UserData::shared().bonusitem_count(kBomb), 1);

    layer->tap(onScreen(shop->getChildByPath("menu/close")));
    frames(30);
    EXPECT_TRUE(layer->isRunning());
    EXPECT_NE(walker->getPosition(), before);
    EXPECT_EQ(countText(box, kBomb), "1");
    EXPECT_EQ(box->getStateId(), BoxMenu::kStateOpen);
    frames(40);
    ASSERT_EQ(bomb->getStateId(), Button::kStateIdle);

    const size_t count = units.size();
    layer->tap(onScreen(bomb));
    frames(40);
    layer->tap(roadOnScreen());
    EXPECT_EQ(UserData::shared().bonusitem_count(kBomb), 0);
    EXPECT_GT(units.size(), count);
    EXPECT_EQ(countText(box, kBomb), "0");
}
