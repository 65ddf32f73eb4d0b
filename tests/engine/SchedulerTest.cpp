/*
 * Checks how frame time turns into callbacks, first on a bare Scheduler and then through the
 * Director's main loop, and ends with the mapping between design and frame coordinates. The
 * scheduler tests each build their own Scheduler, step it by hand with update and count the calls.
 * The director tests share a single Director, so their fixture resets it before and after each
 * test. A requested scene change takes effect at the end of the next mainLoop call, so those tests
 * step one frame to switch and another to see the new scene run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Scheduler.h"

using namespace eng;

namespace {

TEST(SchedulerTest, UpdatesRunByPriorityThenSchedulingOrder) {
    Scheduler s;
    std::vector<std::string> calls;
    // The values are never read; the addresses serve as four distinct targets.
    int a = 0, b = 0, c = 0, d = 0;
    s.scheduleUpdate(&a, 5, [&](float) { calls.push_back("a5"); });
    s.scheduleUpdate(&b, -1, [&](float) { calls.push_back("b-1"); });
    s.scheduleUpdate(&c, 5, [&](float) { calls.push_back("c5"); });
    s.scheduleUpdate(&d, 0, [&](float) { calls.push_back("d0"); });
    s.update(0.1f);
    // Lower numbers run first. The two entries with priority 5 keep the order in which they were
    // scheduled.
    EXPECT_EQ(calls, (std::vector<std::string>{"b-1", "d0", "a5", "c5"}));
}

TEST(SchedulerTest, IntervalFiresOncePerIntervalAndCatchesUpInLongFrames) {
    Scheduler s;
    int t = 0;
    int calls = 0;
    // The callback receives its interval, not the length of the frame that triggered it.
    s.schedule([&](float dt) { EXPECT_FLOAT_EQ(dt, 0.5f); ++calls; }, &t, 0.5f, false, "tick");
    s.update(0.4f);
    EXPECT_EQ(calls, 0);
    s.update(0.2f);  // 0.6 elapsed
    EXPECT_EQ(calls, 1);
    // The 0.1 left over plus this 1.0 holds two whole intervals, and both fire within the single
    // update.
    s.update(1.0f);  // 1.6 elapsed: two more
    EXPECT_EQ(calls, 3);
}

TEST(SchedulerTest, RepeatAndDelayGiveExactCallCounts) {
    Scheduler s;
    int t = 0;
    std::vector<float> at;
    float now = 0;
    s.schedule([&](float) { at.push_back(now); }, &t, 1.0f, 2, 0.5f, false, "r");
    // Forty steps make 5 seconds, well past the last expected call at 2.5, so a surplus call would
    // be recorded. Steps of 0.125 are exact in binary, which lets the times be compared with ==.
    for (int i = 0; i < 40; ++i) {
        now += 0.125f;
        s.update(0.125f);
    }
    // First call after the delay, then repeat (2) more, one interval apart.
    EXPECT_EQ(at, (std::vector<float>{0.5f, 1.5f, 2.5f}));
    // The timer removes itself once its repeats are used up.
    EXPECT_FALSE(s.isScheduled("r", &t));
}

TEST(SchedulerTest, OneShotRunsOnceAfterItsDelay) {
    Scheduler s;
    int t = 0;
    int calls = 0;
    s.scheduleOnce([&](float) { ++calls; }, &t, 0.3f, "once");
    EXPECT_TRUE(s.isScheduled("once", &t));
    s.update(0.2f);
    s.update(0.2f);
    // The call came in the second step, at 0.4; this third one shows that it does not come again.
    s.update(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(s.isScheduled("once", &t));
}

TEST(SchedulerTest, TimeScaleStretchesTime) {
    Scheduler s;
    int t = 0;
    float total = 0;
    s.scheduleUpdate(&t, 0, [&](float dt) { total += dt; });
    s.setTimeScale(2);
    s.update(0.25f);
    // A scale of 2 turns the 0.25 passed in into 0.5 for the callback.
    EXPECT_FLOAT_EQ(total, 0.5f);
}

TEST(SchedulerTest, UnschedulingInsideCallbacksIsSafe) {
    Scheduler s;
    int a = 0, b = 0;
    int aCalls = 0, bCalls = 0;
    // a removes itself and b's timer during the same pass; b must not run.
    s.schedule([&](float) {
        ++aCalls;
        s.unschedule("a", &a);
        s.unschedule("b", &b);
    }, &a, 0, false, "a");
    // Interval 0 means a call in each update. This timer was added after a's, so its turn comes
    // later in the same pass, and a removal put off until the end of the pass would let it run
    // once.
    s.schedule([&](float) { ++bCalls; }, &b, 0, false, "b");
    s.update(0.1f);
    s.update(0.1f);
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 0);

    // An update that unschedules every update, itself included.
    int u1 = 0, u2 = 0;
    // Priority 0 runs before priority 1, so everything is unscheduled while the second update is
    // still waiting for its turn in this pass.
    s.scheduleUpdate(&a, 0, [&](float) { ++u1; s.unscheduleAll(); });
    s.scheduleUpdate(&b, 1, [&](float) { ++u2; });
    s.update(0.1f);
    s.update(0.1f);
    EXPECT_EQ(u1, 1);
    EXPECT_EQ(u2, 0);
}

TEST(SchedulerTest, RescheduleFromInsideOwnCallbackKeepsRunning) {
    Scheduler s;
    int t = 0;
    int calls = 0;
    // The callback schedules a new timer under its own target and key while it is still running.
    // Clearing away the finished one-shot must not take the new timer with it.
    s.scheduleOnce([&](float) {
        ++calls;
        if (calls < 3) s.scheduleOnce([&](float) { ++calls; }, &t, 0.1f, "k");
    }, &t, 0.1f, "k");
    for (int i = 0; i < 10; ++i) s.update(0.1f);
    EXPECT_EQ(calls, 2);  // the second callback does not re-arm itself
}

// A creep waiting to spawn: the only reference to it is the timer that will
// place it, and its destructor unschedules whatever it still has.
struct Waiter {
    // Keeps references only, so the scheduler and the counter must both outlive the waiter.
    Waiter(Scheduler& s, int& f) : scheduler(s), freed(f) {}
    Scheduler& scheduler;
    int& freed;
    // Runs when the scheduler destroys the callback that holds the last reference, so it calls
    // back into the scheduler in the middle of a removal.
    ~Waiter() {
        scheduler.unscheduleAllForTarget(this);
        ++freed;
    }
};

TEST(SchedulerTest, DroppingTheLastReferenceInsideTheSchedulerIsSafe) {
    // The ways a spawn timer can go: all timers cleared, its target cleared, its key removed, or
    // its one call made.
    enum class Drop { All, Target, Key, Expire };
    for (Drop drop : {Drop::All, Drop::Target, Drop::Key, Drop::Expire}) {
        SCOPED_TRACE(int(drop));
        Scheduler s;
        int freed = 0;
        int owner = 0;
        for (int i = 0; i < 3; ++i) {
            // The local pointer ends with each pass of the loop, leaving the copy captured by the
            // spawn timer as the only owner.
            auto waiter = std::make_shared<Waiter>(s, freed);
            // The waiter has timers of its own, in the same table.
            s.schedule([](float) {}, waiter.get(), 1, false, "own");
            s.scheduleOnce([waiter](float) {}, &owner, 0.5f, "spawn" + std::to_string(i));
        }
        switch (drop) {
        case Drop::All: s.unscheduleAll(); break;
        case Drop::Target: s.unscheduleAllForTarget(&owner); break;
        case Drop::Key:
            for (int i = 0; i < 3; ++i) s.unschedule("spawn" + std::to_string(i), &owner);
            break;
        // 0.6 is past the spawn delay of 0.5 but short of the waiters' own interval of 1.
        case Drop::Expire: s.update(0.6f); break;
        }
        // Each waiter must be destroyed exactly once, whichever way its timer went.
        EXPECT_EQ(freed, 3);
        EXPECT_FALSE(s.isScheduled("spawn0", &owner));
        s.update(2);  // the table still works
    }
}

TEST(SchedulerTest, PausedTargetsWaitAndMainThreadQueueRuns) {
    Scheduler s;
    int t = 0;
    int calls = 0;
    s.scheduleUpdate(&t, 0, [&](float) { ++calls; });
    s.pauseTarget(&t);
    s.update(0.1f);
    EXPECT_EQ(calls, 0);
    s.resumeTarget(&t);
    bool ran = false;
    s.performInMainThread([&] { ran = true; });
    s.update(0.1f);
    // One call, not two: the update missed during the pause is not made up. The queued function
    // ran in the same update.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ran);
}

// Writes its lifecycle steps to a log that several scenes can share, which gives one trace across
// scene changes. The log pointer starts as null, so tracked() sets it before the scene can be
// entered.
struct TrackedScene : Scene {
    std::vector<std::string>* log = nullptr;
    std::string id;
    void onEnter() override {
        Scene::onEnter();
        log->push_back("enter " + id);
    }
    void onExit() override {
        log->push_back("exit " + id);
        Scene::onExit();
    }
    void cleanup() override {
        log->push_back("cleanup " + id);
        Scene::cleanup();
    }
};

IntrusivePtr<TrackedScene> tracked(std::vector<std::string>& log, const std::string& id) {
    auto s = make<TrackedScene>();
    s->log = &log;
    s->id = id;
    return s;
}

struct DirectorTest : ::testing::Test {
    void SetUp() override { Director::getInstance().reset(); }
    void TearDown() override { Director::getInstance().reset(); }
};

TEST_F(DirectorTest, PushReplacePopRunEnterAndExitInOrder) {
    auto& d = Director::getInstance();
    std::vector<std::string> log;
    auto a = tracked(log, "a"), b = tracked(log, "b"), c = tracked(log, "c");
    d.runWithScene(a);
    d.mainLoop(0);
    d.pushScene(b);
    EXPECT_EQ(d.getRunningScene(), a.get());  // switches at the end of the frame
    d.mainLoop(0);
    d.replaceScene(c);
    d.mainLoop(0);
    d.popScene();
    d.mainLoop(0);
    // Pushing b makes a exit without cleanup, since a stays on the stack and is entered again
    // later. Replacing or popping a scene discards it, so b and c get a cleanup right after their
    // exit.
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b", "exit b", "cleanup b", "enter c",
                                             "exit c", "cleanup c", "enter a"}));
    EXPECT_EQ(d.getRunningScene(), a.get());
    // No scene is left below a, so this pop ends the director.
    d.popScene();
    d.mainLoop(0);
    EXPECT_TRUE(d.isEnded());
    EXPECT_EQ(d.getRunningScene(), nullptr);
}

TEST_F(DirectorTest, NodeUpdatesPauseWhileTheirSceneIsCovered) {
    auto& d = Director::getInstance();
    auto first = Scene::create();
    auto child = Node::create();
    first->addChild(child);
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, 0, "tick");
    d.runWithScene(first);
    d.mainLoop(0.1f);  // enters at the end of this frame
    d.mainLoop(0.1f);
    // The first frame ran before the scene was entered, so only the second one ticked.
    EXPECT_EQ(ticks, 1);
    d.pushScene(Scene::create());
    d.mainLoop(0.1f);  // still running during this frame, exits after
    d.mainLoop(0.1f);
    EXPECT_EQ(ticks, 2);
    d.popScene();
    d.mainLoop(0.1f);
    d.mainLoop(0.1f);
    // The frame that carried out the pop still belonged to the covering scene; only the one after
    // it ticks here.
    EXPECT_EQ(ticks, 3);
}

TEST_F(DirectorTest, StoppedFrameLoopFreezesTime) {
    auto& d = Director::getInstance();
    auto scene = Scene::create();
    d.runWithScene(scene);
    // The scene has to be entered first, otherwise a missing tick would prove nothing about the
    // stopped loop.
    d.mainLoop(0);
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, 0, "tick");
    d.stopAnimation();
    d.mainLoop(0.1f);
    EXPECT_EQ(ticks, 0);
    d.startAnimation();
    d.mainLoop(0.1f);
    EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorTest, ShowAllKeepsTheWholeDesignAreaAndConvertsTouches) {
    auto& d = Director::getInstance();
    d.setFrameSize({1280, 1024});  // taller than the design aspect
    d.setDesignResolutionSize(1920, 1080, ResolutionPolicy::ShowAll);
    // The smaller ratio wins: 1280 / 1920 is about 0.667, while 1024 / 1080 is about 0.948 and
    // would cut off the sides.
    EXPECT_FLOAT_EQ(d.getScaleX(), 1280.f / 1920.f);
    EXPECT_FLOAT_EQ(d.getScaleY(), d.getScaleX());
    Rect vp = d.getViewport();
    EXPECT_FLOAT_EQ(vp.size.height, 720);
    // The area is 1080 x 2/3 = 720 high, and the remaining 304 is split evenly above and below.
    EXPECT_FLOAT_EQ(vp.origin.y, 152);
    // The frame's top-left corner of the design area is the design (0, 1080).
    Vec2 p = d.convertToGL({0, 152});
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.y, 1080, 1e-3);
    Vec2 back = d.convertToUI({960, 540});
    EXPECT_NEAR(back.x, 640, 1e-3);
    // Frame y runs downwards and design y upwards: (1080 - 540) x 2/3 + 152 = 512.
    EXPECT_NEAR(back.y, 512, 1e-3);
}

}  // namespace
