// The battle screen on a desktop: the pointer over a priced button or a
// tower shows what a tap would, the keys press the buttons they stand for,
// a pending bonus drop takes Escape and the right button first, and the
// node viewer reads the scene without changing it.
#include "BattleScreenTestSupport.h"

#include "app/DesktopKeys.h"
#include "app/NodeViewer.h"
#include "app/SceneDump.h"
#include "battle/Unit.h"
#include "data/kxTowersInfo.h"
#include "framework/KeyTable.h"
#include "gamescene/MenuCreateTower.h"
#include "gamescene/RangeEllipse.h"
#include "gamescene/TowerPlace.h"

namespace {

class DesktopInputTest : public BattleScreenTest {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        KeyTable::destroy();
    }
    void TearDown() override {
        KeyTable::destroy();
        BattleScreenTest::TearDown();
    }
    static void key(eng::KeyCode code) {
        auto& events = eng::Director::getInstance().getEventDispatcher();
        events.dispatchKey(code, true);
        events.dispatchKey(code, false);
    }
    static void pointAt(const eng::Vec2& p) { eng::Director::getInstance().getEventDispatcher().dispatchMouseMove(p); }
    // A battle past the camera flight with the build menu open on a place.
    MenuCreateTower* openBuildMenu(GameLayer*& layer) {
        layer = start(1);
        if (!layer) return nullptr;
        frames(90);
        setMoney(1000);
        for (auto& p : layer->getTowerPlaces())
            if (p->getReadyToBuild()) place_ = p.get();
        if (!place_) return nullptr;
        layer->tap(layer->mapToScreen(place_->getPosition()));
        frames(40);
        return layer->getMenuCreateTower();
    }
    static std::string descName(MenuCreateTower* menu) {
        auto* name = dynamic_cast<eng::Label*>(menu->getChildByPath("desc/name"));
        return name ? name->getString() : std::string();
    }
    static bool descShown(MenuCreateTower* menu) { return menu->getChildByName("desc")->isVisible(); }

    TowerPlace* place_ = nullptr;
};

TEST_F(DesktopInputTest, ThePointerOverATowerButtonShowsItsDescriptionAndRange) {
    GameLayer* layer = nullptr;
    MenuCreateTower* menu = openBuildMenu(layer);
    ASSERT_TRUE(menu && !menu->isHidden());
    EXPECT_FALSE(descShown(menu));
    EXPECT_TRUE(radiusTowerIsHiden());
    const auto items = menu->getTowerItemsInOrder();
    ASSERT_GE(items.size(), 2u);
    pointAt(onScreen(items[1]));
    EXPECT_TRUE(descShown(menu));
    EXPECT_EQ(descName(menu), Language::shared().string(items[1]->getName() + "_name"));
    EXPECT_FALSE(radiusTowerIsHiden());
    EXPECT_FALSE(menu->getConfirm()->isVisible()) << "hovering picks nothing";
    pointAt({5, 5});
    EXPECT_FALSE(descShown(menu));
    EXPECT_TRUE(radiusTowerIsHiden());
    // A tower the campaign has not opened shows nothing, as its tap only
    // closes the menu.
    UserData::shared().tower_upgradeLevel(items[1]->getName(), 0);
    pointAt(onScreen(items[1]));
    EXPECT_FALSE(descShown(menu));
    EXPECT_TRUE(radiusTowerIsHiden());
    UserData::shared().tower_upgradeLevel(items[1]->getName(), 1);
    pointAt({5, 5});

    // A tower picked by a tap comes back when the pointer leaves another.
    layer->tap(onScreen(items[0]));
    ASSERT_TRUE(menu->getConfirm()->isVisible() || menu->getConfirmUn()->isVisible());
    pointAt(onScreen(items[1]));
    EXPECT_EQ(descName(menu), Language::shared().string(items[1]->getName() + "_name"));
    pointAt({5, 5});
    EXPECT_TRUE(descShown(menu));
    EXPECT_EQ(descName(menu), Language::shared().string(items[0]->getName() + "_name"));
    EXPECT_FALSE(radiusTowerIsHiden());
}

TEST_F(DesktopInputTest, ThePointerOverABuiltTowerShowsItsRange) {
    GameLayer* layer = nullptr;
    MenuCreateTower* menu = openBuildMenu(layer);
    ASSERT_TRUE(menu);
    const eng::Vec2 at = place_->getPosition();
    UserData::shared().tower_upgradeLevel("cannon", 1);
    Unit* tower = layer->getGameBoard().createTower("cannon").get();
    ASSERT_TRUE(tower);
    menu->unlock();
    menu->disappearance();
    layer->resetSelectedPlace();
    frames(40);
    ASSERT_TRUE(radiusTowerIsHiden());
    pointAt(layer->mapToScreen(at + eng::Vec2(0, tower->getTowerHeight())));
    EXPECT_FALSE(radiusTowerIsHiden());
    pointAt({5, 5});
    EXPECT_TRUE(radiusTowerIsHiden());
}

TEST_F(DesktopInputTest, KeysPressTheButtonsTheyStandFor) {
    GameLayer* layer = start(1);
    ASSERT_NE(layer, nullptr);
    frames(90);
    int presses = 0;
    auto* skillbox = dynamic_cast<kxMenuItem*>(layer->getChildByPath("skills/open"));
    ASSERT_TRUE(skillbox);
    skillbox->setCallback([&](eng::Ref*) { ++presses; });
    key(eng::KeyCode::B);
    EXPECT_EQ(presses, 1);
    // A hidden button takes no key, as it takes no tap.
    skillbox->setVisible(false);
    key(eng::KeyCode::B);
    EXPECT_EQ(presses, 1);
    skillbox->setVisible(true);
    // Rebound in the table, the key follows.
    pugi::xml_document table;
    table.load_string(R"(<keys><key action="skillbox" key="k"/></keys>)");
    KeyTable::shared().load(table.document_element());
    key(eng::KeyCode::B);
    key(eng::KeyCode::K);
    EXPECT_EQ(presses, 2);
}

// The skill boxes fill in the pending drop; here it only counts.
struct DropLayer : GameLayer {
    int cancels = 0;
    bool pending = true;
    bool cancelPendingDrop() override {
        ++cancels;
        const bool was = pending;
        pending = false;
        return was;
    }
};

TEST_F(DesktopInputTest, APendingDropTakesEscapeAndTheRightButtonFirst) {
    auto layer = eng::make<DropLayer>();
    ASSERT_TRUE(layer);
    auto scene = SmartScene::create(layer);
    eng::Director::getInstance().runWithScene(scene);
    frames(1);
    int pauses = 0;
    auto* pause = dynamic_cast<kxMenuItem*>(layer->getChildByPath("interface/menu/pause"));
    ASSERT_TRUE(pause);
    pause->setCallback([&](eng::Ref*) { ++pauses; });
    key(eng::KeyCode::Escape);
    EXPECT_EQ(layer->cancels, 1);
    EXPECT_EQ(pauses, 0) << "the drop was cancelled instead";
    key(eng::KeyCode::Escape);
    EXPECT_EQ(pauses, 1) << "nothing pending: Escape pauses";
    auto& events = eng::Director::getInstance().getEventDispatcher();
    events.dispatchMouseButton(eng::EventMouse::Button::Right, true, {100, 100});
    events.dispatchMouseButton(eng::EventMouse::Button::Left, true, {100, 100});
    EXPECT_EQ(layer->cancels, 3);
}

TEST_F(DesktopInputTest, TheNodeViewerReadsTheSceneAndChangesNothing) {
    GameLayer* layer = start(1);
    ASSERT_NE(layer, nullptr);
    frames(90);
    auto& director = eng::Director::getInstance();
    eng::Node* pause = layer->getChildByPath("interface/menu/pause");
    ASSERT_TRUE(pause);
    const eng::Rect box = pause->getBoundingBox();
    const eng::Vec2 p = pause->getParent()->convertToWorldSpace(eng::Vec2(box.midX(), box.midY()));

    // Shown, pointed at the pause button and refreshed, without a frame in
    // between: the scene is exactly as it was.
    const std::string before = dumpScene(director);
    ASSERT_TRUE(DesktopKeys::handle(eng::KeyCode::F3, eng::kModNone));
    NodeViewer* viewer = NodeViewer::current();
    ASSERT_TRUE(viewer);
    pointAt(p);
    viewer->update(1);
    const std::string after = dumpScene(director);
    EXPECT_EQ(after.substr(0, after.find("overlay:")), before);
    EXPECT_NE(after.find("overlay:\nnodeviewer NodeViewer"), std::string::npos) << after.substr(after.find("overlay:"));

    // The deepest node there: the button's picture.
    eng::Node* picked = NodeViewer::nodeAt(director.getRunningScene(), p);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->getParent(), pause) << NodeViewer::pathOf(picked);
    EXPECT_EQ(viewer->getFooter().rfind("/GameScene/" + layer->getName() + "/interface/menu/pause/" + picked->getName() + "   ", 0), 0u)
        << viewer->getFooter();
    // Its line in the listing is marked.
    const std::string listing = viewer->getListing();
    const size_t line = listing.find(NodeViewer::describe(*picked));
    ASSERT_NE(line, std::string::npos) << listing;
    EXPECT_EQ(listing.compare(listing.rfind('\n', line) + 1, 2, "> "), 0) << listing;
    frames(20);
    ASSERT_TRUE(DesktopKeys::handle(eng::KeyCode::F3, eng::kModNone));
    EXPECT_FALSE(NodeViewer::current());
    EXPECT_FALSE(DesktopKeys::handle(eng::KeyCode::F4, eng::kModNone));
}

}  // namespace
