// The skill box on the battle screen: a cooldown button's states and fill,
// the box's states (closed, open, waiting for a target), a drop through the
// board that takes one item from the stock, a refused drop that takes
// nothing, the last item disabling its button, and "autoclose".
#include "BattleScreenTestSupport.h"

#include "engine/Label.h"
#include "gamescene/BattleResources.h"
#include "gamescene/BoxMenu.h"
#include "gamescene/MenuItemCooldown.h"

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
