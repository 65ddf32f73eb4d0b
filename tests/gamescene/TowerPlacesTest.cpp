// Tower places and the menus they open: the nearer-place rule, selection
// and unselection, the 50-point move rule, the build menu's twins following
// the battle money, and the early-call bonus of the wave icons.
#include "BattleScreenTestSupport.h"

#include "data/kxTowersInfo.h"
#include "gamescene/MenuCreateTower.h"
#include "gamescene/MenuDig.h"
#include "gamescene/TowerPlace.h"

namespace {

TowerPlaceDef placeAt(float x, float y, const std::string& name, bool ready = true) {
    TowerPlaceDef def;
    def.position = {x, y};
    def.name = name;
    def.readyToBuild = ready;
    return def;
}

}  // namespace

TEST_F(BattleScreenTest, TheNearerClickPointWinsAndTheEarlierPlaceOnATie) {
    GameLayer* layer = start(0);
    ASSERT_NE(layer, nullptr);
    // Two places in an empty corner whose click ellipses overlap.
    auto* a = dynamic_cast<TowerPlace*>(layer->addTowerPlace(placeAt(150, 1450, "a")));
    auto* b = dynamic_cast<TowerPlace*>(layer->addTowerPlace(placeAt(260, 1450, "b")));
    ASSERT_TRUE(a && b);
    struct Case { float x; TowerPlace* expected; };
    for (Case c : {Case{195, a}, Case{215, b}, Case{205, a}, Case{150, a}, Case{370, nullptr}})
        EXPECT_EQ(layer->getTowerPlaceInLocation({c.x, 1450}), c.expected) << c.x;
    // The ellipse is squashed: 70 points up misses, 60 points up hits.
    EXPECT_EQ(layer->getTowerPlaceInLocation({150, 1520}), nullptr);
    EXPECT_EQ(layer->getTowerPlaceInLocation({150, 1510}), a);
    // A place inside an existing one's click ellipse is not made.
    EXPECT_EQ(layer->addTowerPlace(placeAt(200, 1460, "c")), nullptr);
}

TEST_F(BattleScreenTest, ASecondTapOnThePlaceOrATapElsewhereUnselectsIt) {
    GameLayer* layer = start(0);
    ASSERT_NE(layer, nullptr);
    auto* a = dynamic_cast<TowerPlace*>(layer->addTowerPlace(placeAt(150, 1450, "a")));
    auto* locked = dynamic_cast<TowerPlace*>(layer->addTowerPlace(placeAt(600, 1450, "locked", false)));
    ASSERT_TRUE(a && locked);
    MenuCreateTower* build = layer->getMenuCreateTower();
    MenuDig* dig = layer->getMenuDig();

    layer->markTowerPlaceOnLocation({150, 1450});
    EXPECT_EQ(layer->getSelectedTowerPlaces(), a);
    EXPECT_FALSE(build->isHidden());
    EXPECT_TRUE(a->getChildByName("ring")->isVisible());
    frames(40);  // the menu's transition ends

    layer->markTowerPlaceOnLocation({150, 1450});
    EXPECT_EQ(layer->getSelectedTowerPlaces(), nullptr);
    EXPECT_TRUE(build->isHidden());
    EXPECT_FALSE(a->getChildByName("ring")->isVisible());
    frames(40);

    // A closed place opens the dig menu instead; a tap on open ground closes it.
    layer->markTowerPlaceOnLocation({600, 1450});
    EXPECT_EQ(layer->getSelectedTowerPlaces(), locked);
    EXPECT_TRUE(dig->isShown());
    EXPECT_TRUE(build->isHidden());
    layer->markTowerPlaceOnLocation({1000, 1450});
    EXPECT_EQ(layer->getSelectedTowerPlaces(), nullptr);
}

TEST_F(BattleScreenTest, AFingerThatMovesFiftyPointsSelectsNothing) {
    GameLayer* layer = start(0);
    ASSERT_NE(layer, nullptr);
    auto* a = dynamic_cast<TowerPlace*>(layer->addTowerPlace(placeAt(150, 1450, "a")));
    ASSERT_NE(a, nullptr);
    frames(90);  // the camera flight ends and touches are taken
    const eng::Vec2 p = layer->mapToScreen({150, 1450});
    const float scale = layer->getScroller()->getScrollScale();
    auto& events = eng::Director::getInstance().getEventDispatcher();
    events.dispatchTouchesBegan({{0, p}});
    events.dispatchTouchesEnded({{0, p + eng::Vec2(55 * scale, 0)}});
    frames(1);
    EXPECT_EQ(layer->getSelectedTowerPlaces(), nullptr);
    layer->tap(p);
    EXPECT_EQ(layer->getSelectedTowerPlaces(), a);
}

TEST_F(BattleScreenTest, BuildMenuTwinsFollowTheMoneyWithoutReopening) {
    GameLayer* layer = start(0);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->addTowerPlace(placeAt(150, 1450, "a")), nullptr);
    MenuCreateTower* menu = layer->getMenuCreateTower();
    const int cost = int(kxTowersInfo::shared().getCost("arrow", 1));
    setMoney(cost - 1);
    layer->markTowerPlaceOnLocation({150, 1450});
    kxMenuItem* item = menu->getItem("arrow");
    kxMenuItem* twin = menu->getItem("arrow_un");
    ASSERT_TRUE(item && twin);
    EXPECT_FALSE(item->isVisible());
    EXPECT_TRUE(twin->isVisible());
    EXPECT_EQ(costLabel(twin)->getString(), std::to_string(cost));

    // Tapping the twin shows the unaffordable confirm button in its place;
    // money reaching the price turns it into the confirm button there.
    menu->onActivate(twin, false);
    ASSERT_TRUE(menu->getConfirmUn()->isVisible());
    const eng::Vec2 spot = menu->getConfirmUn()->getPosition();
    setMoney(cost);
    EXPECT_TRUE(menu->getConfirm()->isVisible());
    EXPECT_FALSE(menu->getConfirmUn()->isVisible());
    EXPECT_EQ(menu->getConfirm()->getPosition(), spot);
    EXPECT_FALSE(twin->isVisible());

    // An excluded tower shows its twin whatever the money.
    setMoney(cost * 10);
    kxMenuItem* cannon = menu->getItem("cannon");
    ASSERT_NE(cannon, nullptr);
    EXPECT_TRUE(cannon->isVisible());
    menu->addExludedTower("cannon");
    EXPECT_FALSE(cannon->isVisible());
    EXPECT_TRUE(menu->getItem("cannon_un")->isVisible());
    menu->removeExludedTower("cannon");
    EXPECT_TRUE(cannon->isVisible());

    // Confirming builds through the board, which takes the price.
    frames(40);
    menu->onActivate(item, true);
    menu->confirmSelect(menu->getConfirm(), true);
    EXPECT_EQ(money(), cost * 9);
    EXPECT_TRUE(menu->isHidden());
}

TEST_F(BattleScreenTest, TheBuildMenuIgnoresRequestsDuringItsTransition) {
    GameLayer* layer = start(0);
    ASSERT_NE(layer, nullptr);
    MenuCreateTower* menu = layer->getMenuCreateTower();
    menu->appearance();
    EXPECT_FALSE(menu->isHidden());
    menu->disappearance();  // still opening: dropped
    EXPECT_FALSE(menu->isHidden());
    frames(int(menu->getAnimationTime() * 60) + 2);
    menu->disappearance();
    EXPECT_TRUE(menu->isHidden());
}

TEST_F(BattleScreenTest, AnEarlyCallPaysForTheCountdownLeft) {
    GameLayer* layer = start(0);
    ASSERT_NE(layer, nullptr);
    const int max = int(layer->getStartWaveBonusMax());
    ASSERT_GT(max, 0);
    struct Case { float elapsed, duration; int bonus; };
    for (Case c : {Case{0, 20, max}, Case{20, 20, 0}, Case{25, 20, 0}, Case{5, 20, int(0.75f * float(max))},
                   Case{0, 0.001f, 0}}) {
        setMoney(100);
        layer->startWave(nullptr, c.elapsed, c.duration);
        EXPECT_EQ(money(), 100 + c.bonus) << c.elapsed << " of " << c.duration;
    }
}
