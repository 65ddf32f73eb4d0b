// Two battles drawn offscreen at 1920 x 1080, kept in the build tree to look
// at (gamescene/battle_menu.png, gamescene/battle_busy.png): a battle in
// progress with the build menu open, and a busy wave with its effects.
// They take a while to draw: they run with PALISADE_SCREENSHOTS=1 only.
#include "BattleScreenTestSupport.h"

#include <filesystem>

#include "engine/sdl/SdlApp.h"
#include "gamescene/MenuCreateTower.h"
#include "gamescene/ScreenBot.h"

namespace {

const std::string kOut = std::string(PALISADE_BUILD_DATA) + "/../gamescene/";

// Runs a level with the bot for `frames` frames and calls `late` once,
// `lateFrames` before the end; returns the picture.
bool wanted() { return std::getenv("PALISADE_SCREENSHOTS") != nullptr; }

bool shoot(int level, int frames, int lateFrames, const std::function<void()>& late, const std::string& file) {
    std::filesystem::create_directories(kOut);
    ScreenBot bot;
    int frame = 0;
    eng::SdlAppOptions app;
    app.width = 1920;
    app.height = 1080;
    app.offscreen = true;
    app.frames = frames;
    app.screenshotPath = kOut + file;
    const int rc = eng::SdlApp::run(app, [&] {
        auto& director = eng::Director::getInstance();
        director.setDesignResolutionSize(1920, 1080, eng::ResolutionPolicy::ShowAll);
        director.getScheduler().scheduleUpdate(&bot, -1, [&](float) {
            if (++frame == frames - lateFrames && late) late();
            if (frame < frames - lateFrames) bot.tick();
        });
        GameScene::setBattleSeed(3);
        if (auto scene = GameScene::create(level, kGameModeNormal)) director.runWithScene(scene);
    });
    EXPECT_EQ(rc, eng::SdlApp::kOk);
    std::error_code ec;
    return std::filesystem::file_size(app.screenshotPath, ec) > 100000;
}

}  // namespace

TEST_F(BattleScreenTest, ABattleWithTheBuildMenuOpen) {
    if (!wanted()) GTEST_SKIP() << "PALISADE_SCREENSHOTS is not set";
    MenuCreateTower* menu = nullptr;
    const bool shot = shoot(2, 60 * 40, 40, [&] {
        GameLayer* layer = GameLayer::getInstance();
        ASSERT_NE(layer, nullptr);
        for (auto& p : layer->getTowerPlaces()) {
            if (!p->getReadyToBuild()) continue;
            const eng::Vec2 s = layer->mapToScreen(p->getPosition());
            if (s.x < 300 || s.x > 1500 || s.y < 300 || s.y > 800) continue;
            layer->markTowerPlaceOnLocation(p->getPosition());
            break;
        }
        menu = layer->getMenuCreateTower();
        // Tap the first tower the money allows, or its grey twin.
        if (kxMenuItem* arrow = menu->getItem("cannon"); arrow && !menu->isHidden())
            menu->onActivate(arrow->isVisible() ? arrow : menu->getItem("cannon_un"), arrow->isVisible());
    }, "battle_menu.png");
    EXPECT_TRUE(shot);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isHidden());
}

TEST_F(BattleScreenTest, ABusyWaveWithItsEffects) {
    if (!wanted()) GTEST_SKIP() << "PALISADE_SCREENSHOTS is not set";
    EXPECT_TRUE(shoot(4, 60 * 150, 0, nullptr, "battle_busy.png"));
}
