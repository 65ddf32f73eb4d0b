// The shipped lessons of the first level, driven by the battle screen's
// moments: the building spot, the build menu (the cannon held back until
// the first tower stands), the first wave's sign, the upgrade; and the same lessons
// once seen do not come back in a new battle.
#include "BattleScreenTestSupport.h"

#include <algorithm>

#include "gamescene/MenuCreateTower.h"
#include "gamescene/MenuTower.h"

namespace {

std::string lesson() {
    Tutorial* tutorial = TutorialManager::shared().getCurrent();
    return tutorial ? tutorial->getName() : std::string();
}

}  // namespace

TEST_F(BattleScreenTest, TheFirstLevelTeachesBuildingAndCallingTheWave) {
    GameLayer* layer = start(0);
    ASSERT_NE(layer, nullptr);
    frames(90);
    ASSERT_EQ(lesson(), "level0_build");
    Tutorial* build = TutorialManager::shared().getCurrent();
    TowerPlace* spot = nullptr;
    for (auto& place : layer->getTowerPlaces())
        if (place->getName() == "p2") spot = place.get();
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(build->getParent(), layer->getObjects());
    EXPECT_EQ(build->getPosition(), spot->getPosition());
    // The place goes when a tower stands on it: keep where it was.
    const eng::Vec2 spotAt = spot->getPosition();

    layer->tap(layer->mapToScreen(spotAt));
    ASSERT_EQ(lesson(), "level0_buildmenu");
    MenuCreateTower* menu = layer->getMenuCreateTower();
    EXPECT_TRUE(menu->isSelfOrAncestorOf(TutorialManager::shared().getCurrent()));
    EXPECT_FALSE(menu->getItem("cannon")->isVisible());
    EXPECT_TRUE(menu->getItem("cannon_un")->isVisible());

    frames(40);
    menu->onActivate(menu->getItem("arrow"), true);
    menu->confirmSelect(menu->getConfirm(), true);
    EXPECT_EQ(lesson(), "level0_wave");
    // The cannon is offered again.
    EXPECT_EQ(std::count(layer->getExcludedTowers().begin(), layer->getExcludedTowers().end(), "cannon"), 1);
    layer->markTowerPlaceOnLocation(layer->getTowerPlaces().front()->getPosition());
    EXPECT_TRUE(menu->getItem("cannon")->isVisible());

    layer->callWaveWithoutBonus();
    EXPECT_EQ(lesson(), "");
    EXPECT_EQ(UserData::shared().get("tutoriallevel0_wave", 0), 2);

    // The third wave asks for an upgrade. Whatever was spent since, the
    // arrow the menu's lesson calls green is green when it points at it.
    TutorialManager::shared().dispatch("level_startwave2");
    ASSERT_EQ(lesson(), "level0_upgrade");
    setMoney(0);
    frames(40);
    layer->tap(layer->mapToScreen(spotAt));
    ASSERT_EQ(lesson(), "level0_upgrade_menu");
    frames(1);
    MenuTower* towerMenu = layer->getMenuTower();
    ASSERT_NE(towerMenu, nullptr);
    EXPECT_TRUE(towerMenu->getItemNamed("upgrade")->isVisible());
    EXPECT_FALSE(towerMenu->getItemNamed("upgrade_un")->isVisible());

    // A new battle of the same level shows none of them again.
    scene_->restartLevel();
    frames(90);
    EXPECT_EQ(lesson(), "");
}

// Level 3 asks for a drag of the map: a tap leaves the lesson up, the drag
// once let go takes it away (the player has done what it asked).
TEST_F(BattleScreenTest, TheTwoRoadsLessonClosesWhenTheMapIsDragged) {
    GameLayer* layer = start(2);
    ASSERT_NE(layer, nullptr);
    frames(90);
    ASSERT_EQ(lesson(), "level2_roads");
    layer->tap({1200, 300});
    frames(2);
    EXPECT_EQ(lesson(), "level2_roads");

    eng::EventDispatcher& events = eng::Director::getInstance().getEventDispatcher();
    events.dispatchTouchesBegan({{0, {1200, 300}}});
    for (float y = 340; y <= 700; y += 40) {
        events.dispatchTouchesMoved({{0, {1200, y}}});
        frames(1);
    }
    EXPECT_EQ(lesson(), "level2_roads");  // still held
    events.dispatchTouchesEnded({{0, {1200, 700}}});
    EXPECT_EQ(lesson(), "");
    EXPECT_EQ(UserData::shared().get("tutoriallevel2_roads", 0), 2);
}
