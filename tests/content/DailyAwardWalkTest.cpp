// The daily award as a new player meets it on the built data tree: the
// first three levels won, the map's lessons after each win tapped away,
// and the award is offered on the map right after the lesson that speaks
// of it; the map's award button then counts down to the next one.
#include <gtest/gtest.h>

#include <string>

#include "support/ScreenTestBase.h"
#include "app/GameApp.h"
#include "app/GameSingletons.h"
#include "app/GameTypes.h"
#include "data/ScoreCounter.h"
#include "data/Achievements.h"
#include "data/DataBase.h"
#include "data/LevelParams.h"
#include "data/UserData.h"
#include "data/kxTowersInfo.h"
#include "engine/Label.h"
#include "framework/ImageManager.h"
#include "framework/Language.h"
#include "gamescene/TutorialManager.h"
#include "inventory/GearsBase.h"
#include "inventory/InventoryGear.h"
#include "inventory/TowerEquipment.h"
#include "services/WallClock.h"
#include "menus/DailyAwardButton.h"
#include "menus/EveryDayAward.h"
#include "menus/MapLayer.h"
#include "menus/MapScene.h"
#include "quests/QuestManager.h"

namespace {

class NoonClock : public WallClock {
public:
    bool now(int64_t& seconds) const override {
        seconds = 20000LL * EveryDayAward::kSecondsPerDay + 12 * 3600;
        return true;
    }
};

class DailyAwardWalkTest : public ScreenTestBase {
protected:
    DailyAwardWalkTest() : ScreenTestBase(PALISADE_BUILD_DATA, Log::drop) {}
    void dropSingletons() override { dropGameSingletons(); }
    void SetUp() override {
        ScreenTestBase::SetUp();
        WallClock::install(&clock_);
        registerGameTypes();
        app_.prepare();
        app_.loadXmlValues();
        Language::shared().set("en");
        ImageManager::shared().load_plist("images/images.plist", "images");
    }
    void TearDown() override {
        WallClock::install(nullptr);
        ScreenTestBase::TearDown();
    }
    MapScene* showMap() {
        auto scene = MapScene::create();
        if (!scene) return nullptr;
        eng::Director::getInstance().runWithScene(scene);
        frames(5);
        return scene.get();
    }
    // The moments a won battle reports.
    static void win(int level) {
        UserData::shared().level_complite(level);
        TutorialManager::shared().dispatch("level_finished");
        TutorialManager::shared().dispatch("level_finished_" + std::to_string(level));
    }
    // Taps every lesson the map shows away; the names, in order.
    static std::string tapLessons() {
        std::string names;
        TutorialManager& tutorials = TutorialManager::shared();
        while (Tutorial* lesson = tutorials.getCurrent()) {
            if (!lesson->isRunning()) break;
            names += lesson->getName() + " ";
            tutorials.close(lesson);
            frames(2);
        }
        return names;
    }
    static EveryDayAward* award(MapScene& scene) {
        for (const auto& child : scene.getChildren())
            if (auto* found = dynamic_cast<EveryDayAward*>(child.get())) return found;
        return nullptr;
    }
    static eng::Node* button(MapScene& scene) { return scene.getMapLayer()->getChildByPath("menu/dailyaward"); }
    static std::string due(MapScene& scene) {
        auto* label = dynamic_cast<eng::Label*>(button(scene)->getChildByName("due"));
        return label ? label->getString() : "";
    }

    NoonClock clock_;
    GameApp app_;
};

TEST_F(DailyAwardWalkTest, TheAwardFollowsTheMapLessonAfterTheFirstThreeWins) {
    for (int level = 0; level < 3; ++level) {
        win(level);
        MapScene* map = showMap();
        ASSERT_TRUE(map);
        ASSERT_TRUE(button(*map));
        EXPECT_FALSE(award(*map)) << "after win " << level + 1;
        if (level < 2) {
            EXPECT_FALSE(button(*map)->isVisible());
            EXPECT_NE(tapLessons(), "");
            frames(70);
            EXPECT_FALSE(award(*map));
            continue;
        }
        // The third win's lesson tells of the award; the button is shown
        // with it, and the award comes when the lesson is tapped away.
        frames(65);
        EXPECT_FALSE(award(*map));
        ASSERT_TRUE(TutorialManager::shared().getCurrent());
        EXPECT_EQ(TutorialManager::shared().getCurrent()->getName(), "map_quest_1");
        EXPECT_TRUE(button(*map)->isVisible());
        EXPECT_EQ(due(*map), "Ready!");
        EXPECT_EQ(tapLessons(), "map_quest_1 ");
        frames(70);
        EveryDayAward* offered = award(*map);
        ASSERT_TRUE(offered);
        EXPECT_EQ(offered->getAwardNumber(), 1);
        offered->cb_get(nullptr);
        frames(70);
        EXPECT_FALSE(award(*map));
        EXPECT_EQ(due(*map), "In 12:00:00");  // noon: the next one at midnight
    }
    // A later visit the same day offers nothing; the button still counts.
    MapScene* map = showMap();
    ASSERT_TRUE(map);
    frames(70);
    EXPECT_FALSE(award(*map));
    EXPECT_TRUE(button(*map)->isVisible());
}

TEST(DailyAwardButtonTest, TimesReadAsHoursMinutesAndSeconds) {
    EXPECT_EQ(DailyAwardButton::formatTime(0), "0:00:00");
    EXPECT_EQ(DailyAwardButton::formatTime(18729), "5:12:09");
    EXPECT_EQ(DailyAwardButton::formatTime(86399), "23:59:59");
    EXPECT_EQ(DailyAwardButton::formatTime(-5), "0:00:00");
}

}  // namespace
