// A battle left with one of its tower menus open leaves nothing behind: the
// menus' money listeners go with them, so the next battle's money changes
// call nobody that is gone.
#include "BattleScreenTestSupport.h"

#include "data/kxTowersInfo.h"
#include "engine/Scene.h"
#include "gamescene/MenuCreateTower.h"
#include "gamescene/MenuDig.h"
#include "gamescene/MenuTower.h"
#include "gamescene/TowerPlace.h"

TEST_F(BattleScreenTest, LeavingABattleWithAMenuOpenLeavesNoMoneyListener) {
    enum class Menu { Build, Tower, Dig };
    auto& listeners = ScoreCounter::shared().observer(kScoreBattleMoney);
    const size_t before = listeners.size();
    auto leave = [this] {
        eng::Director::getInstance().replaceScene(eng::Scene::create());
        scene_.reset();
        frames(2);
    };
    for (Menu which : {Menu::Build, Menu::Tower, Menu::Dig}) {
        SCOPED_TRACE(int(which));
        {
            GameLayer* layer = start(1);
            ASSERT_NE(layer, nullptr);
            frames(90);  // the camera flight ends: touches are taken from here on
            setMoney(100000);
            UserData::shared().tower_upgradeLevel("arrow", 1);
            TowerPlace* place = nullptr;
            for (auto& p : layer->getTowerPlaces())
                if (p->getReadyToBuild() == (which != Menu::Dig)) place = p.get();
            ASSERT_NE(place, nullptr);
            const eng::Vec2 spot = layer->mapToScreen(place->getPosition());
            layer->tap(spot);
            frames(30);
            if (which == Menu::Tower) {
                MenuCreateTower* build = layer->getMenuCreateTower();
                layer->tap(onScreen(build->getItem("arrow")));
                layer->tap(onScreen(build->getConfirm()));
                frames(30);
                layer->tap(spot);
                ASSERT_FALSE(layer->getMenuTower()->isHidden());
            }
            if (which == Menu::Build) {
                ASSERT_FALSE(layer->getMenuCreateTower()->isHidden());
            }
            if (which == Menu::Dig) {
                ASSERT_TRUE(layer->getMenuDig()->isShown());
            }
            EXPECT_GT(listeners.size(), before);
        }
        // To the map without closing the menu: the battle scene goes.
        leave();
        EXPECT_EQ(GameLayer::getInstance(), nullptr);
        EXPECT_EQ(listeners.size(), before);
        // The next battle's money reaches only living listeners.
        ASSERT_NE(start(1), nullptr);
        setMoney(50);
        EXPECT_EQ(money(), 50);
        leave();
    }
}
