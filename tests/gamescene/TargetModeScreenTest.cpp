// A tower's targeting mode on the battle screen: the menu's mode button and
// the T key step it through the board, the button names it, the tower wears
// its badge, and the selected tower's target is ringed.
#include "BattleScreenTestSupport.h"

#include "battle/Unit.h"
#include "framework/Text.h"
#include "gamescene/MenuCreateTower.h"
#include "gamescene/MenuTower.h"
#include "gamescene/TowerPlace.h"

TEST_F(BattleScreenTest, TheTowerMenuStepsTheTargetingModeAndTheTowerShowsIt) {
    GameLayer* layer = start(1);
    ASSERT_NE(layer, nullptr);
    frames(90);
    setMoney(1000);
    UserData::shared().tower_upgradeLevel("arrow", 1);
    TowerPlace* place = nullptr;
    for (auto& p : layer->getTowerPlaces())
        if (p->getReadyToBuild()) place = p.get();
    ASSERT_NE(place, nullptr);
    layer->tap(layer->mapToScreen(place->getPosition()));
    frames(30);
    MenuCreateTower* build = layer->getMenuCreateTower();
    layer->tap(onScreen(build->getItem("arrow")));
    layer->tap(onScreen(build->getConfirm()));
    GameBoard& board = layer->getGameBoard();
    GameBoard::UnitPtr tower;
    for (auto& u : board.getUnits())
        if (u->getType() == UnitType::tower) tower = u;
    ASSERT_TRUE(tower);
    ASSERT_TRUE(GameBoard::hasTargetChoice(*tower));
    frames(30);

    layer->tap(layer->mapToScreen(tower->getPosition()));
    MenuTower* menu = layer->getMenuTower();
    ASSERT_EQ(menu->getUnit(), tower.get());
    kxMenuItem* mode = menu->getItemNamed("mode");
    ASSERT_TRUE(mode && mode->isVisible());
    auto shown = [&] { return static_cast<Text*>(mode->getChildByName("name"))->getString(); };
    EXPECT_EQ(shown(), Language::shared().string("targetmode_standard"));
    EXPECT_FALSE(tower->getChildByName("targetmode_badge"));

    layer->tap(onScreen(mode));
    EXPECT_EQ(tower->getTargetMode(), TargetMode::first);
    EXPECT_EQ(shown(), Language::shared().string("targetmode_first"));
    EXPECT_FALSE(menu->isHidden());  // the menu stays open for the next step
    layer->onKeyReleased(eng::KeyCode::T, nullptr);
    EXPECT_EQ(tower->getTargetMode(), TargetMode::last);
    frames(1);
    eng::Node* badge = tower->getChildByName("targetmode_badge");
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->getTag(), int(TargetMode::last));

    // A creep in range becomes the target, and the ring stands under it.
    EXPECT_FALSE(layer->getTargetMarks().ring() && layer->getTargetMarks().ring()->isVisible());
    Route route;
    route.emplace_back(tower->getPosition() + eng::Vec2(40, 0));
    route.emplace_back(tower->getPosition() + eng::Vec2(41, 0));
    board.createCreep("creep_scout", route, route.front().position, 5, 1.0f, eng::Color3B::white());
    board.refreshTargetsForTowers();  // before the first wave the board does not search by itself
    frames(1);
    ASSERT_FALSE(tower->getTargets().empty());
    const eng::Sprite* ring = layer->getTargetMarks().ring();
    ASSERT_TRUE(ring && ring->isVisible());
    EXPECT_EQ(ring->getPosition(), tower->getTargets().front()->getPosition());

    // Closed, the menu leaves the ring hidden; without a menu T does nothing.
    layer->onKeyReleased(eng::KeyCode::Escape, nullptr);
    frames(1);
    EXPECT_TRUE(menu->isHidden());
    EXPECT_FALSE(ring->isVisible());
    layer->onKeyReleased(eng::KeyCode::T, nullptr);
    EXPECT_EQ(tower->getTargetMode(), TargetMode::last);
}
