// The inventory screen drawn offscreen from the built data tree, with a
// few items in the cells and gear on the cannon: the cells, the selected
// tower type's slots and the score bar come out where the layout puts
// them. The screenshot is kept in the build tree (content/inventory.png).
#include <gtest/gtest.h>

#include "support/ScratchDir.h"
#include "app/GameTypes.h"
#include "data/ScoreCounter.h"
#include "content/Image.h"
#include "data/UserData.h"
#include "data/kxTowersInfo.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/sdl/SdlApp.h"
#include "framework/ImageManager.h"
#include "framework/Language.h"
#include "framework/xmlLoader.h"
#include "inventory/GearsBase.h"
#include "inventoryscreen/InventoryGearList.h"
#include "inventory/InventoryGear.h"
#include "inventoryscreen/InventoryScene.h"
#include "inventory/TowerEquipment.h"
#include "inventoryscreen/UnitMenu.h"
#include "services/WallClock.h"

namespace {

const std::string kData = PALISADE_BUILD_DATA;

class ManualClock : public WallClock {
public:
    bool now(int64_t& seconds) const override {
        seconds = 1700000000;
        return true;
    }
};

void dropAll() {
    TowerEquipment::destroy();
    InventoryGear::destroy();
    GearsBase::destroy();
    kxTowersInfo::destroy();
    ScoreCounter::destroy();
    UserData::destroy();
    ImageManager::destroy();
    Language::destroy();
}

const uint8_t* at(const content::Image& shot, int x, int y) { return shot.pixel(x, shot.height() - 1 - y); }

bool near(const uint8_t* p, int r, int g, int b, int tolerance) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

}  // namespace

TEST(InventoryScreen, CellsSlotsAndScoresAreDrawnFromTheLayouts) {
    ScratchDir scratch;
    auto& files = eng::FileUtils::getInstance();
    const std::string oldRoot = files.getDataRoot();
    const std::vector<std::string> oldPaths = files.getSearchPaths();
    files.setDataRoot(kData);
    files.setSearchPaths({""});
    xmlLoader::macros::clear();
    dropAll();
    registerGameTypes();
    Language::shared().set("en");

    ManualClock clock;
    WallClock::install(&clock);
    InventoryGear& inventory = InventoryGear::shared();
    InventoryGear::ItemPtr power;
    for (int i = 0; i < 3; ++i) power = inventory.add("power", 2);
    inventory.add("rate", 3);
    ASSERT_TRUE(inventory.upgrade(inventory.add("rate", 3)));
    inventory.add("rate", 5);
    inventory.add("crit", 8);
    inventory.add("critvalue", 10);
    inventory.add("radius", 1);
    ASSERT_TRUE(TowerEquipment::shared().add("arrow", inventory.add("power", 4)));
    ASSERT_TRUE(TowerEquipment::shared().add("arrow", inventory.add("radius", 7)));
    ScoreCounter::shared().setMoney(kScoreGold, 1250, false);
    ScoreCounter::shared().setMoney(kScoreFuel, 12, false);
    ScoreCounter::shared().setMoney(kScoreTime, 75, false);

    eng::IntrusivePtr<InventoryScene> scene;
    eng::SdlAppOptions options;
    options.width = 1920;
    options.height = 1080;
    options.offscreen = true;
    options.frames = 40;
    options.screenshotPath = kData + "/../content/inventory.png";
    int rc = eng::SdlApp::run(options, [&] {
        scene = InventoryScene::create();
        ASSERT_TRUE(scene);
        scene->setOpacityShadowFade(0);
        eng::Director::getInstance().runWithScene(scene);
        InventoryLayer* layer = scene->getInventoryLayer();
        ASSERT_NE(layer->getGearList(), nullptr);
        ASSERT_NE(layer->getUnitMenu(), nullptr);
        layer->getGearList()->select(power);
    });
    ASSERT_EQ(rc, eng::SdlApp::kOk);
    ASSERT_TRUE(scene);
    InventoryLayer* layer = scene->getInventoryLayer();
    // Six cells of items (the three power items share one), the rest free.
    EXPECT_EQ(layer->getGearList()->getIconCount(), 6u);
    EXPECT_EQ(layer->getGearList()->getItemsCount(), 100u);
    EXPECT_EQ(layer->getUnitMenu()->getSelected(), "arrow");

    content::Image shot = content::Image::load(options.screenshotPath);
    ASSERT_EQ(shot.width(), 1920);
    // The first cell holds the power items: the red guard of their sword.
    const uint8_t* guard = at(shot, 146, 766);
    EXPECT_TRUE(guard[0] > 200 && guard[1] < 140) << int(guard[0]) << "," << int(guard[1]) << "," << int(guard[2]);
    // The selected cell wears the golden frame, its neighbour the plain rim.
    EXPECT_TRUE(near(at(shot, 81, 770), 255, 201, 60, 30));
    EXPECT_TRUE(near(at(shot, 225, 770), 169, 135, 90, 30));
    // The gold counter's coin at the top right.
    EXPECT_TRUE(near(at(shot, 1335, 1002), 255, 201, 60, 60));

    eng::Director::getInstance().reset();
    scene.reset();
    dropAll();
    WallClock::install(nullptr);
    files.setDataRoot(oldRoot);
    files.setSearchPaths(oldPaths);
}
