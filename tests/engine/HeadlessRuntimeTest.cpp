/*
 * Plays scripted input through the engine frame by frame and checks what listeners and scheduled
 * callbacks receive. A text is parsed into an InputScript, a HeadlessRuntime takes the script and
 * steps the director, and the listeners write to a log that is compared as a whole. The director
 * is a singleton shared by the tests, so the fixture resets it and clears the listeners before and
 * after each of its tests. The parser tests at the end need no engine state and do without the
 * fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerMouse.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/HeadlessRuntime.h"
#include "engine/Scene.h"

using namespace eng;

namespace {

struct HeadlessRuntimeTest : ::testing::Test {
    Director& director = Director::getInstance();
    // Taken before SetUp() resets the director, so it relies on reset() keeping the same
    // dispatcher object.
    EventDispatcher& dispatcher = director.getEventDispatcher();
    IntrusivePtr<Scene> scene;
    std::vector<std::string> log;

    void SetUp() override {
        // Comes before the new scene is run, since an earlier test may have left the director
        // ended or with a scene of its own.
        director.reset();
        dispatcher.removeAllEventListeners();
        scene = Scene::create();
        director.runWithScene(scene);
    }
    void TearDown() override {
        // The callbacks hold a pointer to this fixture through their copy of `at`, so they must be
        // gone before it is destroyed.
        dispatcher.removeAllEventListeners();
        director.reset();
    }

    // Logs every input with the number of frames stepped before it arrived.
    void listenToEverything() {
        // The callbacks below copy this helper and `where` with [=], because both go out of scope
        // when the method returns while the listeners live on.
        auto at = [this](const std::string& what) {
            log.push_back(std::to_string(director.getTotalFrames()) + " " + what);
        };
        auto touch = EventListenerTouchOneByOne::create();
        auto where = [](Touch* t) {
            return std::to_string(t->getId()) + " " + std::to_string(int(t->getLocation().x)) + "," +
                   std::to_string(int(t->getLocation().y));
        };
        touch->onTouchBegan = [=](Touch* t, Event*) {
            at("down " + where(t));
            return true;
        };
        touch->onTouchMoved = [=](Touch* t, Event*) { at("move " + where(t)); };
        touch->onTouchEnded = [=](Touch* t, Event*) { at("up " + where(t)); };
        touch->onTouchCancelled = [=](Touch* t, Event*) { at("cancel " + where(t)); };
        dispatcher.addEventListenerWithSceneGraphPriority(touch, scene.get());
        auto keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [=](KeyCode c, Event*) { at("keydown " + std::string(keyCodeName(c))); };
        keys->onKeyReleased = [=](KeyCode c, Event*) { at("keyup " + std::string(keyCodeName(c))); };
        dispatcher.addEventListenerWithSceneGraphPriority(keys, scene.get());
        auto mouse = EventListenerMouse::create();
        mouse->onMouseScroll = [=](EventMouse* e) {
            at("wheel " + std::to_string(int(e->getScrollY())) + " at " + std::to_string(int(e->getLocation().x)));
        };
        dispatcher.addEventListenerWithSceneGraphPriority(mouse, scene.get());
    }
};

using Log = std::vector<std::string>;

TEST_F(HeadlessRuntimeTest, ScriptCommandsArriveJustBeforeTheirFrame) {
    listenToEverything();
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("# a finger, a key and the wheel\n"
                             "frame 3 key escape\n"
                             "frame 1 tap 960 540\n"
                             "\n"
                             "frame 2 down 4 10 20   # drag\n"
                             "frame 2 move 4 30 20\n"
                             "frame 4 cancel 4\n"
                             "frame 5 wheel 0 -2 700 100\n"
                             "frame 5 keydown F11\n",
                             error))
        << error;
    HeadlessRuntime runtime;
    runtime.setScript(script);
    // The last command is in frame 5, but the run still goes on to the full ten frames.
    EXPECT_EQ(runtime.run(10), 10u);
    // The order is by frame, although frame 3 comes first in the text. A tap or key turns into a
    // press and a release in the same frame, while keydown leaves the key held. The cancel command
    // has no point of its own, so it reports the finger's last one, 30,20.
    EXPECT_EQ(log, (Log{"1 down 0 960,540", "1 up 0 960,540", "2 down 4 10,20", "2 move 4 30,20",
                        "3 keydown escape", "3 keyup escape", "4 cancel 4 30,20", "5 wheel -2 at 700",
                        "5 keydown f11"}));
}

TEST_F(HeadlessRuntimeTest, FixedFrameTimeDrivesScheduledUpdates) {
    float total = 0;
    int calls = 0;
    scene->schedule([&](float dt) { total += dt, ++calls; }, 0, "tick");
    HeadlessRuntime runtime;
    EXPECT_EQ(runtime.getFrameTime(), HeadlessRuntime::kDefaultFrameTime);
    runtime.run(60);
    EXPECT_EQ(calls, 59);  // the scene starts running at the end of the first frame
    EXPECT_NEAR(total, 59.0f / 60.0f, 1e-4);
    runtime.setFrameTime(0.5f);
    runtime.setFrameTime(-1);  // ignored
    runtime.run(2);
    // Two frames of 0.5 s add 1.0, which also shows that the rejected -1 left 0.5 in force.
    EXPECT_NEAR(total, 59.0f / 60.0f + 1.0f, 1e-4);
    // The frame number carries on from one run() to the next: 60 + 2.
    EXPECT_EQ(runtime.getFrame(), 62u);
}

TEST_F(HeadlessRuntimeTest, StopsWhenTheDirectorEnds) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("frame 5 end\nframe 9 tap 1 1\n", error)) << error;
    HeadlessRuntime runtime;
    runtime.setScript(script);
    // A limit of 0 means no limit. Frames count from 0, so ending in frame 5 makes six frames, and
    // the tap in frame 9 is never reached.
    EXPECT_EQ(runtime.run(0), 6u);
    EXPECT_TRUE(director.isEnded());

    // Nothing to run at all: an unlimited run stops at once.
    director.reset();
    HeadlessRuntime idle;
    // The frame that finds nothing to run is still counted, hence 1 and not 0.
    EXPECT_EQ(idle.run(0), 1u);
}

TEST_F(HeadlessRuntimeTest, RealTimeRunKeepsToTheFrameTime) {
    HeadlessRuntime runtime;
    runtime.setRealTime(true);
    runtime.setFrameTime(0.01f);
    float total = 0;
    scene->schedule([&](float dt) { total += dt; }, 0, "tick");
    runtime.run(6);
    // Five updates of about 10 ms each; sleeping never shortens a frame.
    EXPECT_GE(total, 0.04f);
    // The nominal total is 0.05 s. The upper bound is twenty times that, because a busy machine
    // can sleep much longer than asked.
    EXPECT_LT(total, 1.0f);
}

TEST(InputScriptTest, MalformedScriptsAreRejectedWithTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"frame 1 tap 1\n", "line 1: 'tap' takes 2 values"},
        {"\nframe x tap 1 2\n", "line 2: bad frame number"},
        {"frame -1 tap 1 2\n", "line 1: bad frame number"},
        {"tap 1 2\n", "line 1: expected 'frame N command', got 'tap'"},
        {"frame 1\n", "line 1: missing command after the frame number"},
        {"frame 1 jump 1 2\n", "line 1: unknown command 'jump'"},
        {"frame 1 key fn\n", "line 1: unknown key 'fn'"},
        {"frame 1 tap 1 nan\n", "line 1: bad point '1 nan'"},
        {"frame 1 down one 1 2\n", "line 1: bad finger id 'one'"},
        {"frame 1 wheel 0 x 1 2\n", "line 1: bad wheel amount '0 x'"},
        {"frame 1 end now\n", "line 1: 'end' takes 0 values"},
    };
    for (const auto& c : cases) {
        InputScript script;
        std::string ignored;
        // Gives the script one valid command, so that the size check below can tell whether the
        // failed parse touched it.
        ASSERT_TRUE(script.parse("frame 0 tap 5 5\n", ignored));
        std::string error;
        EXPECT_FALSE(script.parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(script.commands().size(), 1u) << "a failed parse keeps the old script";
    }
}

TEST(InputScriptTest, CommandsAreOrderedByFrameKeepingFileOrderWithinAFrame) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("frame 2 key a\nframe 1 key b\nframe 2 key c\nframe 1 key d\n", error));
    std::string order;
    for (auto& c : script.commands()) order += std::string(keyCodeName(c.key));
    // Frame 1 gives b then d, frame 2 gives a then c. This needs a stable order; a plain std::sort
    // could swap commands of the same frame.
    EXPECT_EQ(order, "bdac");
    EXPECT_EQ(script.commands()[0].line, 2);
}

}  // namespace
