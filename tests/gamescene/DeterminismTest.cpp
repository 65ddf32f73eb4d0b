// The same level, mode, seed and frame step give the same per-wave lines
// (lives, money, kills, leaked) in the simulator, in a headless game on the
// battle screen played by the same bot, and in a run drawn offscreen; also
// on a level where the battle screen drops chests, which the simulator's
// screen does not have.
#include "BattleScreenTestSupport.h"

#include "battle/sim/BattleSim.h"
#include "battle/sim/GreedyBot.h"
#include "engine/sdl/SdlApp.h"
#include "gamescene/ScreenBot.h"
#include "dialogs/ChestIcon.h"

namespace {

constexpr int kLevel = 0;
constexpr unsigned kSeed = 5;
constexpr float kStep = 1.f / 60;
constexpr int kMaxFrames = 60 * 400;

std::string simLines(int level = kLevel, bool campaignProgress = false) {
    SimOptions options;
    options.level = level;
    options.seed = kSeed;
    options.dt = kStep;
    // As the game plays from the fresh save the battle screen runs on,
    // unless a test asks for the campaign behind it.
    options.campaignProgress = campaignProgress;
    GreedyBot bot;
    SimResult r = runBattle(options, bot);
    std::string text;
    for (const SimWaveLine& w : r.waves)
        text += "wave " + std::to_string(w.wave) + ": lives " + std::to_string(w.lives) + " money " +
                std::to_string(w.money) + " kills " + std::to_string(w.kills) + " leaked " + std::to_string(w.leaked) +
                "\n";
    if (r.wavesSurvived >= 0) text += "waves survived " + std::to_string(r.wavesSurvived) + "\n";
    return text;
}

// The chests on the battle screen now.
int chestsIn(const eng::Node& node) {
    int n = dynamic_cast<const ChestIcon*>(&node) ? 1 : 0;
    for (const auto& child : node.getChildren()) n += chestsIn(*child);
    return n;
}

}  // namespace

TEST_F(BattleScreenTest, SimulatorHeadlessAndDrawnRunsGiveTheSameWaves) {
    const std::string expected = simLines();
    ASSERT_FALSE(expected.empty());
    dropTables();
    registerGameTypes();

    // Headless, through the director.
    ScreenBot headless;
    auto& director = eng::Director::getInstance();
    director.getScheduler().scheduleUpdate(&headless, -1, [&headless](float) { headless.tick(); });
    ASSERT_NE(start(kLevel, kSeed), nullptr);
    for (int i = 0; i < kMaxFrames && !headless.finished(); ++i) frames(1, kStep);
    EXPECT_TRUE(headless.finished());
    EXPECT_EQ(headless.linesText(), expected);
    director.reset();
    scene_.reset();
    dropTables();
    freshSave();
    registerGameTypes();

    // Drawn offscreen, at a small size to keep the run short.
    ScreenBot drawn;
    eng::SdlAppOptions app;
    app.width = 640;
    app.height = 360;
    app.offscreen = true;
    app.fixedStep = kStep;
    app.frames = 60 * 130;
    const int rc = eng::SdlApp::run(app, [&] {
        eng::Director::getInstance().setDesignResolutionSize(1920, 1080, eng::ResolutionPolicy::ShowAll);
        eng::Director::getInstance().getScheduler().scheduleUpdate(&drawn, -1, [&drawn](float) { drawn.tick(); });
        GameScene::setBattleSeed(kSeed);
        if (auto scene = GameScene::create(kLevel, kGameModeNormal)) eng::Director::getInstance().runWithScene(scene);
    });
    ASSERT_EQ(rc, eng::SdlApp::kOk);
    EXPECT_TRUE(drawn.finished());
    EXPECT_EQ(drawn.linesText(), expected);
}

TEST_F(BattleScreenTest, ChestsOnTheBattleScreenLeaveTheSimulatorsWavesAlone) {
    constexpr int kChestLevel = 2;
    const std::string expected = simLines(kChestLevel);
    ASSERT_FALSE(expected.empty());
    dropTables();
    freshSave();
    registerGameTypes();

    ScreenBot bot;
    eng::Director::getInstance().getScheduler().scheduleUpdate(&bot, -1, [&bot](float) { bot.tick(); });
    ASSERT_NE(start(kChestLevel, kSeed), nullptr);
    int chests = 0;
    for (int i = 0; i < kMaxFrames && !bot.finished(); ++i) {
        frames(1, kStep);
        chests = std::max(chests, chestsIn(*scene_));
    }
    EXPECT_TRUE(bot.finished());
    EXPECT_GE(chests, 1) << "no chest fell, so the run shows nothing";
    EXPECT_EQ(bot.linesText(), expected);
}

// The endless level from a first start's save (the simulator without the
// campaign behind it): the same waves and the same waves survived.
TEST_F(BattleScreenTest, TheEndlessLevelGivesTheSimulatorsWavesHeadless) {
    const std::string expected = simLines(100, false);
    ASSERT_NE(expected.find("waves survived"), std::string::npos);
    dropTables();
    registerGameTypes();
    ScreenBot headless;
    eng::Director::getInstance().getScheduler().scheduleUpdate(&headless, -1, [&headless](float) { headless.tick(); });
    ASSERT_NE(start(100, kSeed), nullptr);
    for (int i = 0; i < 60 * 1200 && !headless.finished(); ++i) frames(1, kStep);
    EXPECT_TRUE(headless.finished());
    EXPECT_EQ(headless.linesText(), expected);
}
