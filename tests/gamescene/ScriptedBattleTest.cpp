// A battle played by taps through the event dispatcher, as a finger would:
// build a tower from the build menu, upgrade it and sell it from its menu;
// the money and the scene tree follow.
#include "BattleScreenTestSupport.h"

#include "app/SceneDump.h"
#include "battle/Unit.h"
#include "data/kxTowersInfo.h"
#include "gamescene/MenuCreateTower.h"
#include "gamescene/MenuTower.h"
#include "gamescene/TowerPlace.h"

namespace {

Unit* towerOn(GameLayer* layer, const std::string& place) {
    for (auto& u : layer->getGameBoard().getUnits())
        if (u->getType() == UnitType::tower && u->getTowerPlaceName() == place) return u.get();
    return nullptr;
}

}  // namespace

TEST_F(BattleScreenTest, BuildUpgradeAndSellByTaps) {
    // Level 0 hides the sell button: the first level teaches building.
    GameLayer* layer = start(1);
    ASSERT_NE(layer, nullptr);
    frames(90);  // the camera flight ends: touches are taken from here on
    setMoney(1000);
    // The campaign has opened the archer tower.
    UserData::shared().tower_upgradeLevel("arrow", 1);
    TowerPlace* place = nullptr;
    for (auto& p : layer->getTowerPlaces())
        if (p->getReadyToBuild()) place = p.get();
    ASSERT_NE(place, nullptr);
    const std::string name = place->getName();
    auto& info = kxTowersInfo::shared();

    layer->tap(layer->mapToScreen(place->getPosition()));
    frames(30);
    MenuCreateTower* build = layer->getMenuCreateTower();
    ASSERT_FALSE(build->isHidden());
    kxMenuItem* arrow = build->getItem("arrow");
    ASSERT_TRUE(arrow && arrow->isVisible());
    layer->tap(onScreen(arrow));
    ASSERT_TRUE(build->getConfirm()->isVisible());
    layer->tap(onScreen(build->getConfirm()));
    Unit* tower = towerOn(layer, name);
    ASSERT_NE(tower, nullptr);
    const int afterBuild = 1000 - int(info.getCost("arrow", 1));
    EXPECT_EQ(money(), afterBuild);
    EXPECT_EQ(tower->getParent(), layer->getObjects());
    EXPECT_EQ(tower->getLocalZOrder(), -int(tower->getPositionY()));
    for (auto& p : layer->getTowerPlaces()) EXPECT_NE(p->getName(), name);
    frames(30);

    // The tower's menu: upgrade in one tap.
    layer->tap(layer->mapToScreen(tower->getPosition()));
    MenuTower* menu = layer->getMenuTower();
    ASSERT_EQ(menu->getUnit(), tower);
    kxMenuItem* upgrade = menu->getItemNamed("upgrade");
    ASSERT_TRUE(upgrade && upgrade->isVisible());
    layer->tap(onScreen(upgrade));
    Unit* upgraded = towerOn(layer, name);
    ASSERT_NE(upgraded, nullptr);
    EXPECT_EQ(upgraded->getLevel(), 2u);
    const int afterUpgrade = afterBuild - int(info.getCost("arrow", 2));
    EXPECT_EQ(money(), afterUpgrade);
    EXPECT_TRUE(menu->isHidden());
    frames(30);

    // Selling takes two taps: sell, then confirm.
    layer->tap(layer->mapToScreen(upgraded->getPosition()));
    ASSERT_EQ(menu->getUnit(), upgraded);
    layer->tap(onScreen(menu->getSellButton()));
    EXPECT_TRUE(menu->isSellConfirmationShown());
    EXPECT_NE(towerOn(layer, name), nullptr);
    layer->tap(onScreen(menu->getItemNamed("confirm")));
    EXPECT_EQ(towerOn(layer, name), nullptr);
    EXPECT_EQ(money(), afterUpgrade + info.getSellCost("arrow", 2));
    bool placeBack = false;
    for (auto& p : layer->getTowerPlaces()) placeBack |= p->getName() == name && p->getParent() == layer->getObjects();
    EXPECT_TRUE(placeBack);
    frames(2);
    const std::string tree = dumpScene(eng::Director::getInstance());
    EXPECT_NE(tree.find("mainlayer"), std::string::npos) << tree.substr(0, 400);
    EXPECT_NE(tree.find(name), std::string::npos);
}
