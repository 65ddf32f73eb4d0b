// The shipped screens at one size, then at another: the map with its
// launch window, the battle with its pause window. Parts anchored to an
// edge move with it, centred windows stay centred, the shadow behind a
// window covers the new screen, the scrollers keep their content in range,
// and a screen built after the change is built for the new size. A resize
// never touches the battle itself.
#include "BattleScreenTestSupport.h"

#include <map>
#include <string>

#include "app/GameApp.h"
#include "framework/SmartScene.h"
#include "battle/sim/BattleSim.h"
#include "battle/sim/GreedyBot.h"
#include "framework/NodePath.h"
#include "framework/Scroller.h"
#include "gamescene/GamePauseLayer.h"
#include "gamescene/ScoresNode.h"
#include "gamescene/ScreenBot.h"
#include "inventory/GearsBase.h"
#include "inventory/InventoryGear.h"
#include "inventory/TowerEquipment.h"
#include "menus/LaunchGameLayer.h"
#include "menus/MapLayer.h"
#include "menus/MapScene.h"
#include "quests/QuestManager.h"

namespace {

using eng::Size;
using eng::Vec2;

// Adds a prepared GameApp to the battle screen fixture, because frameSize() reports each resize
// through the app as well as the director. The helpers compare positions on screen in design
// units, not in frame pixels.
class ScreenResize : public BattleScreenTest {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        app_.emplace();
        app_->prepare();
    }
    void TearDown() override {
        // The base tears down first, while the app still exists; the app goes last, the reverse of
        // SetUp().
        BattleScreenTest::TearDown();
        app_.reset();
    }
    // The third test also calls this in mid-test, between its two battles.
    void dropSingletons() override {
        QuestManager::destroy();
        TowerEquipment::destroy();
        InventoryGear::destroy();
        GearsBase::destroy();
        dropTables();
    }

    // What the window does when its drawable size changes.
    void frameSize(float width, float height) {
        eng::Director::getInstance().setFrameSize({width, height});
        app_->applicationScreenSizeChanged({width, height});
    }
    static Size design() { return eng::Director::getInstance().getDesignResolutionSize(); }

    // Runs a new map scene for one frame before handing out its layer; null if the scene could not
    // be made.
    MapLayer* showMap() {
        auto scene = MapScene::create();
        if (!scene) return nullptr;
        eng::Director::getInstance().runWithScene(scene);
        frames(1);
        return scene->getMapLayer();
    }
    static SmartScene* smartScene() { return dynamic_cast<SmartScene*>(running()); }
    static Vec2 at(eng::Node* root, const std::string& path) {
        const eng::Node* node = root ? getNodeByPath(root, path) : nullptr;
        // A missing node gives a point far off any screen, so a wrong path shows up as a failed
        // comparison and not as a null access.
        return node ? onScreen(node) : Vec2(-1e6f, -1e6f);
    }
    // The shadow of the top modal group covers the whole design area.
    static void expectShadowCovers(SmartScene& scene) {
        const eng::Node* shadow = scene.getChildByName("shadow");
        // ASSERT leaves only this helper; the calling test goes on with its next check.
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->getPosition(), Vec2(design().width / 2, design().height / 2));
        // The scale is compared with the design size itself, so this covers the screen for a
        // shadow one unit wide and high.
        EXPECT_FLOAT_EQ(shadow->getScaleX(), design().width);
        EXPECT_FLOAT_EQ(shadow->getScaleY(), design().height);
    }
    // The view shows content only: at or above the covering scale, inside the limits.
    static void expectViewInRange(const Scroller& scroller) {
        EXPECT_EQ(scroller.getVisibled(), design());
        EXPECT_EQ(scroller.getContentSize(), design());
        // Fitting leaves a value that is already within the limits unchanged, so equality here
        // means the scroller needs no correction. The same holds for the scale below.
        EXPECT_EQ(scroller.fitPosition(scroller.getScrollPosition()), scroller.getScrollPosition());
        EXPECT_FLOAT_EQ(scroller.fitScale(scroller.getScrollScale()), scroller.getScrollScale());
        // The fitted position must also have been applied to the node.
        EXPECT_EQ(scroller.getPosition(), scroller.getScrollPosition());
    }

    std::optional<GameApp> app_;
};

TEST_F(ScreenResize, TheMapAndItsLaunchWindowFollowTheScreen) {
    MapLayer* map = showMap();
    ASSERT_NE(map, nullptr);
    const char* right[] = {"menu/settings", "menu/credits", "menu/screenmode", "menu/play", "questsmenu"};
    const char* left[] = {"menu/exit", "menu/back", "menu/garage"};
    std::map<std::string, Vec2> before;
    // Positions at the starting width of 1920; every later step is measured from these, not from
    // the step before.
    for (const char* path : right) before[path] = at(map, path);
    for (const char* path : left) before[path] = at(map, path);

    map->cb_game(nullptr, 0, false);
    frames(1);
    LaunchGameLayer* launch = nullptr;
    for (auto& child : smartScene()->getChildren())
        if (auto* l = dynamic_cast<LaunchGameLayer*>(child.get())) launch = l;
    ASSERT_NE(launch, nullptr);
    ASSERT_EQ(at(launch, "panel"), Vec2(960, 540));

    struct Step {
        float frameWidth, frameHeight;
        float designWidth;
    };
    // The design height stays 1080 and the width follows the frame's proportions: 1024 x 768 gives
    // 1080 * 4 / 3 = 1440. The wide frame gives 2520, not 2560, so the width is capped there. The
    // shifts are 600, -480 and 0; the last step shows that nothing drifts after going back.
    for (const Step& step : {Step{2560, 1080, 2520}, Step{1024, 768, 1440}, Step{1280, 720, 1920}}) {
        SCOPED_TRACE(step.designWidth);
        frameSize(step.frameWidth, step.frameHeight);
        ASSERT_EQ(design(), Size(step.designWidth, 1080));
        const float dx = step.designWidth - 1920;
        for (const char* path : right) EXPECT_EQ(at(map, path), before[path] + Vec2(dx, 0)) << path;
        for (const char* path : left) EXPECT_EQ(at(map, path), before[path]) << path;
        EXPECT_EQ(at(launch, "panel"), Vec2(step.designWidth / 2, 540));
        expectShadowCovers(*smartScene());
        expectViewInRange(*map->getScroller());
    }

    // A map built at the new size is laid out for it from the start.
    frameSize(2560, 1080);
    // This replaces the running scene, so the old map and launch pointers are not used from here
    // on.
    MapLayer* fresh = showMap();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(at(fresh, "menu/settings"), before["menu/settings"] + Vec2(600, 0));
    EXPECT_EQ(at(fresh, "questsmenu"), before["questsmenu"] + Vec2(600, 0));
    expectViewInRange(*fresh->getScroller());
}

TEST_F(ScreenResize, TheBattleAndItsPauseWindowFollowTheScreen) {
    GameLayer* layer = start(0);
    ASSERT_NE(layer, nullptr);
    frames(60);
    eng::Node* hud = layer->getInterface();
    const Vec2 pause = at(hud, "menu/pause"), fast = at(hud, "menu/timefast");
    // The button sits 80 units in from the right and top edges, with y counted upwards.
    ASSERT_EQ(pause, Vec2(1920 - 80, 1080 - 80));

    frameSize(2560, 1080);
    EXPECT_EQ(at(hud, "menu/pause"), pause + Vec2(600, 0));
    EXPECT_EQ(at(hud, "menu/timefast"), fast + Vec2(600, 0));
    EXPECT_EQ(scene_->getScoresNode()->getPosition(), Vec2(0, 1080));
    expectViewInRange(*layer->getScroller());
    // The map covers the wider screen.
    EXPECT_GE(layer->getGameArea().width * layer->getScroller()->getScrollScale(), 2520 - 1e-2f);

    layer->get_callback_by_description("pause")(nullptr);
    frames(2);
    GamePauseLayer* window = nullptr;
    for (auto& child : scene_->getChildren())
        if (auto* p = dynamic_cast<GamePauseLayer*>(child.get())) window = p;
    ASSERT_NE(window, nullptr);
    // The window is opened after the resize, so it must be centred for 2520 at once; the next
    // resize then moves it while open, to 1440 / 2 = 720.
    EXPECT_EQ(window->getPosition(), Vec2(1260, 540));

    frameSize(1024, 768);
    EXPECT_EQ(window->getPosition(), Vec2(720, 540));
    // 1840 - 480 = 1360, which is again 80 from the right edge of a 1440 wide screen.
    EXPECT_EQ(at(hud, "menu/pause"), pause - Vec2(480, 0));
    expectShadowCovers(*scene_);
    expectViewInRange(*layer->getScroller());
}

// Plays one battle twice with the same level, seed and time step: first simulated without resizes,
// then on the screen with them. Equal wave lines mean the resizes changed no result.
TEST_F(ScreenResize, ResizesDuringABattleLeaveItsWavesAlone) {
    constexpr unsigned kSeed = 5;
    constexpr float kStep = 1.f / 60;
    SimOptions options;
    options.level = 0;
    options.seed = kSeed;
    options.dt = kStep;
    GreedyBot greedy;
    const SimResult expected = runBattle(options, greedy);
    // Without this, two empty results would count as equal.
    ASSERT_FALSE(expected.waves.empty());
    std::string lines;
    // The text must match the format of ScreenBot::linesText() exactly, since the two are compared
    // as strings.
    for (const SimWaveLine& w : expected.waves)
        lines += "wave " + std::to_string(w.wave) + ": lives " + std::to_string(w.lives) + " money " +
                 std::to_string(w.money) + " kills " + std::to_string(w.kills) + " leaked " + std::to_string(w.leaked) +
                 "\n";
    // The simulation ran in this same process, so the shared state is dropped and set up again
    // before the second battle.
    dropSingletons();
    registerGameTypes();
    app_->prepare();

    ScreenBot bot;
    eng::Director::getInstance().getScheduler().scheduleUpdate(&bot, -1, [&bot](float) { bot.tick(); });
    ASSERT_NE(start(0, kSeed), nullptr);
    const Size frames_[] = {{2560, 1080}, {1024, 768}, {1280, 800}, {1920, 1080}};
    // The limit is 400 seconds of battle time, so a battle that never ends fails the test instead
    // of hanging it.
    for (int i = 0; i < 60 * 400 && !bot.finished(); ++i) {
        // Resizes fall on frames 350, 1050, 1750 and 2450, each taking the next size; frame 3150
        // starts the list again.
        if (i % 700 == 350) frameSize(frames_[(i / 700) % 4].width, frames_[(i / 700) % 4].height);
        frames(1, kStep);
    }
    // Tells a battle cut off by the frame limit from one that ended with different waves.
    EXPECT_TRUE(bot.finished());
    EXPECT_EQ(bot.linesText(), lines);
}

}  // namespace
