/*
 * Checks what the application object settles before and around play: the design size, the text
 * macros, the file search order, the stored audio switches, the scene names and the pause in the
 * background. The second half runs the splash, which shows numbered pictures in turn and calls a
 * completion callback. Tests that need search paths or player data call prepare() first. Time
 * moves only through frames(), 60 to the second, so durations are written as frame counts with a
 * few to spare.
 */
#include <functional>

#include "MenusTestSupport.h"
#include "app/GameApp.h"
#include "menus/SceneBuilder.h"
#include "app/SplashScene.h"
#include "framework/AudioEngine.h"
#include "menus/LevelLoadingScene.h"
#include "menus/MapScene.h"

namespace {

using GameAppTest = MenusTest;

// Height is fixed at 1080 and width follows the frame's ratio: 1280x720 gives 1080 * 16/9 = 1920.
// 2560x1080 would give 2560, past 7:3, so it is held at 1080 * 7/3 = 2520. An empty frame has no
// ratio and gets 1920.
TEST_F(GameAppTest, DesignResolutionFollowsTheAspectRatioUpTo7By3) {
    struct Case {
        float w, h, designW;
    };
    for (const Case& c : {Case{1920, 1080, 1920}, Case{2400, 1080, 2400}, Case{2560, 1080, 2520},
                          Case{1024, 768, 1440}, Case{1280, 720, 1920}, Case{0, 0, 1920}}) {
        const eng::Size design = GameApp::designSizeForFrame({c.w, c.h});
        EXPECT_FLOAT_EQ(design.width, c.designW) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(design.height, 1080);
    }
}

// The sound table is read first and the fixed values are written over it, so a name present in
// both, such as "sound_dir", ends with the fixed one.
TEST_F(GameAppTest, MacrosComeFromTheSoundTableThenTheFixedValues) {
    GameApp app;
    app.loadXmlValues();
    EXPECT_EQ(xmlLoader::macros::get("sound_button"), "audio/sound/button.ogg");
    EXPECT_EQ(xmlLoader::macros::get("sound_dir"), "audio/sound/");  // the fixed value wins
    EXPECT_EQ(xmlLoader::macros::get("music_ext"), ".ogg");
    EXPECT_EQ(xmlLoader::macros::get("PLATFORM_PC"), "yes");
    EXPECT_EQ(xmlLoader::macros::get("fullscreen"), "on");  // "use_fullscreen" unset
    UserData::shared().write("use_fullscreen", false);
    // The macro is worked out when the values are loaded, so the changed setting shows only after
    // another load.
    app.loadXmlValues();
    EXPECT_EQ(xmlLoader::macros::get("fullscreen"), "off");
}

// Earlier entries win. "which.txt" comes from "pc" although a language is set, while
// "langonly.txt" falls through to the language folder. A language change swaps the middle entry in
// place, with no second prepare().
TEST_F(GameAppTest, SearchPathsFollowTheLanguageAndPcWins) {
    GameApp app;
    app.prepare();
    auto& files = eng::FileUtils::getInstance();
    ASSERT_EQ(Language::shared().getCurrentLanguage(), "en");
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"pc", "en", ""}));
    EXPECT_EQ(files.getStringFromFile("langonly.txt"), "en\n");
    Language::shared().set("ru");
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"pc", "ru", ""}));
    EXPECT_EQ(files.getStringFromFile("langonly.txt"), "ru\n");
    EXPECT_EQ(files.getStringFromFile("which.txt"), "pc\n");
}

TEST_F(GameAppTest, AudioSwitchesAreStoredInThePlayerData) {
    GameApp app;
    app.prepare();
    AudioEngine::shared().soundEnabled(false);
    // The default passed is true, so a false answer can only come from a stored value.
    EXPECT_FALSE(UserData::shared().get("sound_enabled", true));
    EXPECT_FALSE(AudioEngine::IsSoundEnabled());
    AudioEngine::shared().musicEnabled(false);
    EXPECT_FALSE(UserData::shared().get("music_enabled", true));
    AudioEngine::shared().musicEnabled(true);
    EXPECT_TRUE(AudioEngine::IsMusicEnabled());
}

TEST_F(GameAppTest, BuildSceneKnowsExactNamesOnly) {
    GameApp app;
    app.prepare();
    EXPECT_TRUE(eng::dynamicPointerCast<MapScene>(buildScene("map")));
    auto loading = eng::dynamicPointerCast<LevelLoadingScene>(buildScene("game0"));
    ASSERT_TRUE(loading);
    // Case and trailing spaces count, and an unknown name gives a null scene rather than a default
    // one.
    for (const char* name : {"Map", "", "map ", "title"}) EXPECT_FALSE(buildScene(name)) << name;
}

// Going to the background is a state, not a count: after two calls to enterBackground() a single
// enterForeground() starts the loop again.
TEST_F(GameAppTest, BackgroundStopsTheFrameLoopOnceAndForegroundRestartsIt) {
    GameApp app;
    app.prepare();
    auto& director = eng::Director::getInstance();
    app.enterBackground();
    app.enterBackground();
    EXPECT_FALSE(director.isAnimating());
    EXPECT_TRUE(app.isInBackground());
    app.enterForeground();
    EXPECT_TRUE(director.isAnimating());
}

TEST_F(GameAppTest, SplashShowsPicturesUpToTheFirstGap) {
    int completed = 0;
    auto splash = SplashScene::create("publisher-124", [&] { ++completed; });
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->getPendingCount(), 2u);  // 1 and 2; 4 comes after a gap
    eng::Director::getInstance().runWithScene(splash);
    frames(60 * 4 + 10);  // the first picture: in 1 s, held 2 s, out 1 s
    // The count includes the picture on show. After 250 frames the first has had its 240 and the
    // second is 10 frames in, so one is left and the callback has not run.
    EXPECT_EQ(splash->getPendingCount(), 1u);
    EXPECT_EQ(completed, 0);
    frames(60 * 4 + 10);
    EXPECT_EQ(completed, 1);
    // No scene is made when there is nothing to show or nobody to tell of the end.
    EXPECT_FALSE(SplashScene::create("no-such-folder", [] {}));
    EXPECT_FALSE(SplashScene::create("publisher-124", nullptr));
}

TEST_F(GameAppTest, SplashIsSkippedByATapSpaceEnterOrEscape) {
    auto& dispatcher = eng::Director::getInstance().getEventDispatcher();
    const std::vector<std::pair<std::string, std::function<void()>>> inputs{
        {"tap", [&] {
             dispatcher.dispatchTouchesBegan({{0, eng::Vec2(500, 500)}});
             dispatcher.dispatchTouchesEnded({{0, eng::Vec2(500, 500)}});
         }},
        {"space", [&] { dispatcher.dispatchKey(eng::KeyCode::Space, true); }},
        {"enter", [&] { dispatcher.dispatchKey(eng::KeyCode::Enter, true); }},
        {"escape", [&] { dispatcher.dispatchKey(eng::KeyCode::Escape, true); }},
    };
    // Each input gets a splash of its own, so one way of skipping cannot hide the failure of
    // another.
    for (const auto& [name, input] : inputs) {
        int completed = 0;
        auto splash = SplashScene::create("publisher-124", [&] { ++completed; });
        ASSERT_TRUE(splash);
        eng::Director::getInstance().runWithScene(splash);
        frames(30);
        dispatcher.dispatchKey(eng::KeyCode::A, true);  // other keys wait
        frames(1);
        EXPECT_EQ(completed, 0) << name;
        input();
        frames(1);
        EXPECT_EQ(completed, 1) << name << ": both pictures skipped at once";
        EXPECT_EQ(splash->getPendingCount(), 0u) << name;
        input();  // once over, nothing more happens
        // Both pictures last 8 s together, so 9 s would bring out a timer still running after the
        // skip and completing a second time.
        frames(60 * 9);
        EXPECT_EQ(completed, 1) << name;
        eng::Director::getInstance().reset();
    }
}

TEST_F(GameAppTest, SplashPicturesCoverTheScreenAfterAResize) {
    GameApp app;
    auto splash = SplashScene::create("publisher-124", [] {});
    ASSERT_TRUE(splash);
    eng::Director::getInstance().runWithScene(splash);
    frames(1);
    // The picture of the layer on show, centred and covering the whole screen.
    auto expectCovering = [&splash] {
        const eng::Node* picture = nullptr;
        // The layers on stage are told from the scene's main layer by pointer, and those without a
        // picture are passed over.
        for (const auto& child : splash->getChildren())
            if (child.get() != splash->getMainLayer() && !child->getChildren().empty()) picture = child->getChildren()[0].get();
        ASSERT_NE(picture, nullptr);
        const eng::Size design = eng::Director::getInstance().getDesignResolutionSize();
        const eng::Size own = picture->getContentSize();
        EXPECT_EQ(picture->getPosition(), eng::Vec2(design.width / 2, design.height / 2));
        // The larger ratio covers the screen and lets the other side run over. On a 2520x1080
        // design a 1920x1080 picture needs max(1.3125, 1) = 1.3125.
        EXPECT_FLOAT_EQ(picture->getScaleX(), std::max(design.width / own.width, design.height / own.height));
    };
    app.applicationScreenSizeChanged({2560, 1080});
    expectCovering();
    // The next picture was waiting off stage during the resize.
    frames(60 * 4 + 10);
    // One left means the second picture is on show, so the check below does not measure the first
    // one again.
    ASSERT_EQ(splash->getPendingCount(), 1u);
    expectCovering();
}

TEST_F(GameAppTest, WithoutSplashPicturesTheTitleRunsFirst) {
    GameApp app;
    app.prepare();
    app.startScene();
    frames(1);
    ASSERT_TRUE(running());
    // One scene on the stack: the title is the bottom scene, not one laid over another.
    EXPECT_EQ(eng::Director::getInstance().getSceneCount(), 1u);
    EXPECT_FALSE(dynamic_cast<SplashScene*>(running()));
    EXPECT_TRUE(dynamic_cast<SmartScene*>(running()));
}

}  // namespace
