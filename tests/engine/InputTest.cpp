/*
 * Feeds the event dispatcher made-up touches, mouse events and keys and checks which listeners are
 * called, in what order and with what data. Most tests hang a few nodes under a running scene,
 * register listeners that append a line per call to one shared log, dispatch events and compare
 * the whole log, so an extra call fails a test just as a missing one does. A touch is a sequence
 * tied to its id: whoever claims it when it begins hears of its later phases. The dispatcher
 * belongs to the director singleton, so state left in it would outlast a test. The final test
 * turns from input to drawing and checks how the overlay relates to the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerMouse.h"
#include "engine/EventListenerTouchAllAtOnce.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Scene.h"
#include "support/RecordingRenderer.h"
#include "RunningSceneTest.h"

using namespace eng;

namespace {

// A running scene and a log of which listener saw what.
struct InputTest : RunningSceneTest {
    Director& director = Director::getInstance();
    EventDispatcher& dispatcher = director.getEventDispatcher();
    // GoogleTest builds a new fixture object for each test, so the log starts empty; tests with
    // several rounds clear it between them.
    std::vector<std::string> log;

    // A one-by-one listener that logs "<name>:<phase>" and claims when told to.
    IntrusivePtr<EventListenerTouchOneByOne> recorder(const std::string& name, bool claim, bool swallow) {
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The name and the claim flag are captured by value because the listener outlives this
        // call. The return value is the claim: true means the listener wants the rest of this
        // touch.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        return l;
    }

    // Parent and caller share ownership of the new node. A caller may drop the returned pointer
    // while the node stays in the tree, or keep it to hold the node alive after removal.
    IntrusivePtr<Node> child(Node* parent, int z) {
        auto n = Node::create();
        parent->addChild(n, z);
        return n;
    }

    // Begins and ends a touch in one spot. A claimer therefore logs both phases and a listener
    // that declines logs only "began", and the id is free for the next tap.
    void tap(int id, Vec2 p = {10, 10}) {
        dispatcher.dispatchTouchesBegan({{id, p}});
        dispatcher.dispatchTouchesEnded({{id, p}});
    }
};

using Log = std::vector<std::string>;

// Listeners are asked in the reverse of drawing order, so what is painted on top hears of a touch
// first.
TEST_F(InputTest, SceneGraphListenersGoFrontToBackAndASwallowingClaimerStopsTheTouch) {
    // Drawing order: behind (z -1), parent, a, a1 (child of a), b (z 1).
    auto parent = child(scene.get(), 0);
    // A negative z draws a child before its own parent, which makes this node the last one asked.
    auto behind = child(parent.get(), -1);
    auto a = child(parent.get(), 0);
    auto a1 = child(a.get(), 0);
    auto b = child(parent.get(), 1);
    for (auto& [node, name] : std::vector<std::pair<Node*, std::string>>{
             {parent.get(), "parent"}, {behind.get(), "behind"}, {a.get(), "a"}, {a1.get(), "a1"}, {b.get(), "b"}})
        dispatcher.addEventListenerWithSceneGraphPriority(recorder(name, false, false), node);

    // Nobody claims here, so all five are asked and none gets an "ended".
    tap(1);
    EXPECT_EQ(log, (Log{"b:began", "a1:began", "a:began", "parent:began", "behind:began"}));

    // A claiming, swallowing listener in the middle hides the touch from the rest.
    log.clear();
    // The first listener of this node has to go, or "a" would be logged twice below.
    dispatcher.removeEventListenersForTarget(a.get());
    dispatcher.addEventListenerWithSceneGraphPriority(recorder("a", true, true), a.get());
    tap(2);
    // b and a1 still come first but declined, so only a hears the end; parent and behind are never
    // asked.
    EXPECT_EQ(log, (Log{"b:began", "a1:began", "a:began", "a:ended"}));
}

TEST_F(InputTest, ReorderingChildrenChangesWhoIsAskedFirst) {
    // Both nodes have z 0, so arrival decides: b is drawn later, lies on top and is asked first.
    auto a = child(scene.get(), 0);
    auto b = child(scene.get(), 0);
    dispatcher.addEventListenerWithSceneGraphPriority(recorder("a", false, false), a.get());
    dispatcher.addEventListenerWithSceneGraphPriority(recorder("b", false, false), b.get());
    tap(1);
    EXPECT_EQ(log, (Log{"b:began", "a:began"}));
    log.clear();
    // Raising the z alone must change the order of asking; the listeners are not registered again.
    a->setLocalZOrder(5);
    tap(1);
    EXPECT_EQ(log, (Log{"a:began", "b:began"}));
}

TEST_F(InputTest, NonSwallowingClaimersShareTheTouchAndOnlyClaimersGetItsEvents) {
    auto back = child(scene.get(), 0);
    auto middle = child(scene.get(), 1);
    auto front = child(scene.get(), 2);
    // Swallowing counts only together with a claim. Front claims but lets the touch through,
    // middle would swallow but declines, and back is therefore still asked.
    dispatcher.addEventListenerWithSceneGraphPriority(recorder("back", true, true), back.get());
    dispatcher.addEventListenerWithSceneGraphPriority(recorder("middle", false, true), middle.get());
    dispatcher.addEventListenerWithSceneGraphPriority(recorder("front", true, false), front.get());

    dispatcher.dispatchTouchesBegan({{7, {1, 1}}});
    dispatcher.dispatchTouchesMoved({{7, {2, 1}}});
    dispatcher.dispatchTouchesEnded({{7, {3, 1}}});
    // Middle appears once, at "began", because it made no claim; the other two get each later
    // phase front to back.
    EXPECT_EQ(log, (Log{"front:began", "middle:began", "back:began", "front:moved", "back:moved", "front:ended",
                        "back:ended"}));
    // Once ended, the touch is forgotten even though two listeners had claimed it.
    EXPECT_EQ(dispatcher.getActiveTouchCount(), 0u);
}

TEST_F(InputTest, TouchKeepsStartPreviousAndCurrentLocations) {
    auto l = EventListenerTouchOneByOne::create();
    std::vector<Vec2> seen;
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [&](Touch* t, Event*) {
        // Each move overwrites the vector, so only the second move is compared. The previous
        // location is that of the first move, not the start, and the delta is current minus
        // previous: (15,32) - (15,20) = (0,12).
        seen = {t->getStartLocation(), t->getPreviousLocation(), t->getLocation(), t->getDelta()};
    };
    dispatcher.addEventListenerWithFixedPriority(l, 1);
    dispatcher.dispatchTouchesBegan({{1, {10, 20}}});
    dispatcher.dispatchTouchesMoved({{1, {15, 20}}});
    dispatcher.dispatchTouchesMoved({{1, {15, 32}}});
    EXPECT_EQ(seen, (std::vector<Vec2>{{10, 20}, {15, 20}, {15, 32}, {0, 12}}));
}

TEST_F(InputTest, ListenerOfANodeOffStageGetsNothingUntilTheNodeReturns) {
    auto holder = child(scene.get(), 0);
    auto n = child(holder.get(), 0);
    dispatcher.addEventListenerWithSceneGraphPriority(recorder("n", true, true), n.get());
    auto fixed = recorder("fixed", false, false);
    dispatcher.addEventListenerWithFixedPriority(fixed, 1);

    // The test's own pointer keeps n alive without a parent. Its listener stays registered but is
    // passed over while the node is not running.
    holder->removeChild(n.get(), false);
    ASSERT_FALSE(n->isRunning());
    tap(1);
    // A fixed-priority listener hangs on no node, so the change in the tree does not affect it.
    EXPECT_EQ(log, (Log{"fixed:began"}));

    log.clear();
    holder->addChild(n);
    tap(1);
    // Back on stage, n is asked before priority 1 and swallows the touch, so "fixed" is missing
    // this time.
    EXPECT_EQ(log, (Log{"n:began", "n:ended"}));

    // A node that never entered a scene gets nothing either.
    log.clear();
    auto loose = Node::create();
    dispatcher.addEventListenerWithSceneGraphPriority(recorder("loose", true, false), loose.get());
    // With n still on stage its listener would swallow the tap before "fixed" could log it.
    n->removeFromParent();
    tap(1);
    EXPECT_EQ(log, (Log{"fixed:began"}));
}

TEST_F(InputTest, ClaimerThatLeavesTheStageMidTouchLosesIt) {
    auto n = child(scene.get(), 0);
    dispatcher.addEventListenerWithSceneGraphPriority(recorder("n", true, true), n.get());
    dispatcher.dispatchTouchesBegan({{1, {0, 0}}});
    // The move arrives while n is off stage and finds no running claimer. The claim ends there:
    // putting n back before the end does not revive it, and no "cancelled" is sent either.
    scene->removeChild(n.get(), false);
    dispatcher.dispatchTouchesMoved({{1, {5, 0}}});
    scene->addChild(n);
    dispatcher.dispatchTouchesEnded({{1, {5, 0}}});
    EXPECT_EQ(log, (Log{"n:began"}));
}

TEST_F(InputTest, PausedListenersWaitForResume) {
    auto n = child(scene.get(), 0);
    // The listener sits on a child of n, so the test passes only if pausing and resuming reach
    // down the subtree; the flag in both calls asks for that.
    dispatcher.addEventListenerWithSceneGraphPriority(recorder("n", false, false), child(n.get(), 0).get());
    dispatcher.pauseEventListenersForTarget(n.get(), true);
    tap(1);
    EXPECT_TRUE(log.empty());
    dispatcher.resumeEventListenersForTarget(n.get(), true);
    tap(1);
    EXPECT_EQ(log, (Log{"n:began"}));
}

TEST_F(InputTest, ListenersRemovedOrAddedDuringDispatchAreHandledSafely) {
    auto front = child(scene.get(), 2);
    auto middle = child(scene.get(), 1);
    auto back = child(scene.get(), 0);
    auto middleListener = recorder("middle", true, false);
    // A raw pointer lets the callback name this listener without holding a reference to it.
    EventListener* middleRaw = middleListener.get();
    auto late = recorder("late", false, false);
    auto frontListener = EventListenerTouchOneByOne::create();
    // Changes the listener set from inside a dispatch in three ways: it removes a listener whose
    // turn is still to come, destroys the node of another, and adds a new one. The lambda returns
    // false so that the touch would go on to the others if they were still there.
    frontListener->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("front:began");
        dispatcher.removeEventListener(middleRaw);
        // The only reference to the back node goes: it is destroyed mid-dispatch.
        scene->removeChild(back.get());
        back.reset();
        // Priority 5 comes after the scene graph, so this listener would be next in line, yet one
        // added during a dispatch must wait for the next touch.
        dispatcher.addEventListenerWithFixedPriority(late, 5);
        return false;
    };
    dispatcher.addEventListenerWithSceneGraphPriority(frontListener, front.get());
    dispatcher.addEventListenerWithSceneGraphPriority(middleListener, middle.get());
    dispatcher.addEventListenerWithSceneGraphPriority(recorder("back", true, false), back.get());
    middleListener.reset();  // the dispatcher holds the last reference

    tap(1);
    EXPECT_EQ(log, (Log{"front:began"}));
    // The back listener went with its node, without an explicit removal.
    EXPECT_EQ(dispatcher.getListenerCount(), 2u);  // front and late

    // The listener added during the last touch gets the next one.
    log.clear();
    tap(2);
    EXPECT_EQ(log, (Log{"front:began", "late:began"}));
}

TEST_F(InputTest, ClaimerRemovingItselfOnMoveGetsNoEnd) {
    // The test keeps its own reference, so the listener object survives removing itself while its
    // callback runs.
    auto l = recorder("self", true, true);
    l->onTouchMoved = [&](Touch*, Event*) {
        log.push_back("self:moved");
        dispatcher.removeEventListener(l.get());
    };
    dispatcher.addEventListenerWithFixedPriority(l, -1);
    dispatcher.dispatchTouchesBegan({{1, {0, 0}}});
    dispatcher.dispatchTouchesMoved({{1, {1, 0}}});
    // Removal dropped the claim, so this end reaches nobody, and the listener is not told of a
    // cancellation.
    dispatcher.dispatchTouchesEnded({{1, {1, 0}}});
    EXPECT_EQ(log, (Log{"self:began", "self:moved"}));
    // Adding it again starts afresh: it gets new touches, not the old claim.
    dispatcher.addEventListenerWithFixedPriority(l, -1);
    EXPECT_TRUE(dispatcher.hasEventListener(l.get()));
}

TEST_F(InputTest, AllAtOnceListenersGetTheTouchesNobodySwallowed) {
    auto n = child(scene.get(), 0);
    auto swallowOdd = EventListenerTouchOneByOne::create();
    swallowOdd->setSwallowTouches(true);
    // Claims touches with odd ids and swallows them. No other callback is set, so the later phases
    // of touch 1 must cope with empty ones.
    swallowOdd->onTouchBegan = [](Touch* t, Event*) { return t->getId() % 2 == 1; };
    dispatcher.addEventListenerWithSceneGraphPriority(swallowOdd, n.get());

    std::vector<std::string> seen;
    auto all = EventListenerTouchAllAtOnce::create();
    // Builds one callback per phase. The phase is captured by value because it is a parameter that
    // is gone when the callback runs; the vector lives as long as the test and is captured by
    // reference.
    auto record = [&](const char* phase) {
        return [&seen, phase](const std::vector<Touch*>& touches, Event*) {
            std::string s = phase;
            for (Touch* t : touches) s += " " + std::to_string(t->getId());
            seen.push_back(s);
        };
    };
    all->onTouchesBegan = record("began");
    all->onTouchesMoved = record("moved");
    all->onTouchesEnded = record("ended");
    all->onTouchesCancelled = record("cancelled");
    dispatcher.addEventListenerWithSceneGraphPriority(all, n.get());

    // One-by-one listeners go first: touch 1 is swallowed and taken out, and the rest arrive in a
    // single call as "began 2 4".
    dispatcher.dispatchTouchesBegan({{1, {0, 0}}, {2, {5, 5}}, {4, {9, 9}}});
    dispatcher.dispatchTouchesMoved({{1, {1, 0}}, {2, {6, 5}}});
    dispatcher.dispatchTouchesEnded({{2, {6, 5}}});
    dispatcher.dispatchTouchesMoved({{1, {2, 0}}});  // only a swallowed touch: no call
    // Touches 1 and 4 are still down. Only 4 is reported, since 1 stays hidden from this listener
    // for its whole life.
    dispatcher.cancelAllTouches();
    EXPECT_EQ(seen, (std::vector<std::string>{"began 2 4", "moved 2", "ended 2", "cancelled 4"}));
    EXPECT_EQ(dispatcher.getActiveTouchCount(), 0u);
}

TEST_F(InputTest, FixedPrioritiesSurroundTheSceneGraph) {
    auto n = child(scene.get(), 0);
    // Registered out of order on purpose. Negative priorities run before the scene graph and
    // positive ones after it, each from low to high, and equal ones (plus1, plus1b) in order of
    // registration.
    dispatcher.addEventListenerWithFixedPriority(recorder("plus5", false, false), 5);
    dispatcher.addEventListenerWithFixedPriority(recorder("minus1", false, false), -1);
    dispatcher.addEventListenerWithSceneGraphPriority(recorder("node", false, false), n.get());
    dispatcher.addEventListenerWithFixedPriority(recorder("plus1", false, false), 1);
    dispatcher.addEventListenerWithFixedPriority(recorder("minus9", false, false), -9);
    dispatcher.addEventListenerWithFixedPriority(recorder("plus1b", false, false), 1);
    tap(1);
    EXPECT_EQ(log, (Log{"minus9:began", "minus1:began", "node:began", "plus1:began", "plus1b:began",
                        "plus5:began"}));
}

TEST_F(InputTest, UnknownAndRepeatedTouchIdsAreHandledSensibly) {
    dispatcher.addEventListenerWithFixedPriority(recorder("l", true, true), 0);
    // Moves and ends of a finger that never went down are ignored.
    dispatcher.dispatchTouchesMoved({{3, {1, 1}}});
    dispatcher.dispatchTouchesEnded({{3, {1, 1}}});
    dispatcher.dispatchTouchesCancelled({{3, {1, 1}}});
    EXPECT_TRUE(log.empty());
    // A finger that goes down again without being lifted cancels the first touch.
    dispatcher.dispatchTouchesBegan({{3, {1, 1}}});
    dispatcher.dispatchTouchesBegan({{3, {2, 2}}});
    dispatcher.dispatchTouchesEnded({{3, {2, 2}}});
    EXPECT_EQ(log, (Log{"l:began", "l:cancelled", "l:began", "l:ended"}));
    // The same listener cannot be registered twice.
    auto twice = recorder("twice", false, false);
    dispatcher.addEventListenerWithFixedPriority(twice, 1);
    dispatcher.addEventListenerWithFixedPriority(twice, 2);
    // The second call is ignored as a whole: the listener keeps its first priority rather than
    // moving to 2.
    EXPECT_EQ(twice->getFixedPriority(), 1);
}

TEST_F(InputTest, DisabledDispatcherAndDisabledListenersGetNothing) {
    auto l = recorder("l", true, true);
    dispatcher.addEventListenerWithFixedPriority(l, 0);
    // Disabling keeps the registration, so enabling it again below is enough to get touches.
    l->setEnabled(false);
    tap(1);
    EXPECT_TRUE(log.empty());
    l->setEnabled(true);
    dispatcher.dispatchTouchesBegan({{1, {0, 0}}});
    // Switching the dispatcher off while a touch is down forgets that touch at once. The log shows
    // no "cancelled", so a claimer is not told.
    dispatcher.setEnabled(false);
    EXPECT_EQ(dispatcher.getActiveTouchCount(), 0u);
    dispatcher.dispatchTouchesEnded({{1, {0, 0}}});
    dispatcher.dispatchKey(KeyCode::Escape, true);
    // Switching it on again does not replay the end and the key sent in between.
    dispatcher.setEnabled(true);
    EXPECT_EQ(log, (Log{"l:began"}));
}

TEST_F(InputTest, MouseWheelCarriesAmountsAndBothLocationForms) {
    auto n = child(scene.get(), 0);
    auto mouse = EventListenerMouse::create();
    float sx = 0, sy = 0;
    Vec2 at, inView;
    Node* target = nullptr;
    mouse->onMouseScroll = [&](EventMouse* e) {
        sx = e->getScrollX();
        sy = e->getScrollY();
        at = e->getLocation();
        // The two forms differ in where y starts: the view form counts from the opposite edge, so
        // y = 200 becomes the visible height minus 200 while x stays 100.
        inView = e->getLocationInView();
        target = e->getCurrentTarget();
    };
    int moves = 0;
    mouse->onMouseMove = [&](EventMouse*) { ++moves; };
    dispatcher.addEventListenerWithSceneGraphPriority(mouse, n.get());
    dispatcher.dispatchMouseScroll(0.5f, -1, {100, 200});
    // Moves and scrolls go to separate callbacks, so this leaves the scroll values read above
    // untouched.
    dispatcher.dispatchMouseMove({1, 1});
    EXPECT_EQ(sx, 0.5f);
    EXPECT_EQ(sy, -1);
    EXPECT_EQ(at, Vec2(100, 200));
    EXPECT_EQ(inView, Vec2(100, director.getVisibleSize().height - 200));
    EXPECT_EQ(target, n.get());
    EXPECT_EQ(moves, 1);
}

TEST_F(InputTest, KeysReachListenersInOrderUntilOneStopsThem) {
    auto front = child(scene.get(), 1);
    auto back = child(scene.get(), 0);
    // Builds a keyboard listener that logs presses and releases; with stop set it ends the
    // dispatch on release only, so presses still reach those behind it.
    auto keyRecorder = [&](const std::string& name, bool stop) {
        auto k = EventListenerKeyboard::create();
        k->onKeyPressed = [&, name](KeyCode c, Event*) { log.push_back(name + ":down:" + std::string(keyCodeName(c))); };
        k->onKeyReleased = [&, name, stop](KeyCode c, Event* e) {
            log.push_back(name + ":up:" + std::string(keyCodeName(c)));
            if (stop) e->stopPropagation();
        };
        return k;
    };
    dispatcher.addEventListenerWithSceneGraphPriority(keyRecorder("back", false), back.get());
    dispatcher.addEventListenerWithSceneGraphPriority(keyRecorder("front", true), front.get());
    dispatcher.dispatchKey(KeyCode::F11, true);
    dispatcher.dispatchKey(KeyCode::Back, false);
    // Back is logged under the name escape, and the listener on the back node never sees the
    // release.
    EXPECT_EQ(log, (Log{"front:down:f11", "back:down:f11", "front:up:escape"}));
}

TEST(KeyCodeTest, NamesRoundTripAndUnknownNamesAreNone) {
    for (KeyCode c : {KeyCode::Escape, KeyCode::Space, KeyCode::Enter, KeyCode::F1, KeyCode::F11, KeyCode::Left,
                      KeyCode::Down, KeyCode::A, KeyCode::Z, KeyCode::Digit0, KeyCode::Digit9})
        EXPECT_EQ(keyCodeFromName(keyCodeName(c)), c) << keyCodeName(c);
    // Names are read without regard to case, and some keys have a second name that leads to the
    // same code.
    EXPECT_EQ(keyCodeFromName("Back"), KeyCode::Escape);
    EXPECT_EQ(keyCodeFromName("RETURN"), KeyCode::Enter);
    EXPECT_EQ(keyCodeName(KeyCode::Q), "q");
    // Names that only resemble valid ones give None instead of a nearest match.
    for (const char* bad : {"", "f13", "aa", "fn", "-"}) EXPECT_EQ(keyCodeFromName(bad), KeyCode::None) << bad;
}

}  // namespace

TEST_F(InputTest, KeyEventsCarryTheModifiersHeldUntilFocusIsLost) {
    std::vector<unsigned> seen;
    auto k = EventListenerKeyboard::create();
    k->onKeyPressed = [&](KeyCode c, Event* e) {
        // Only Enter is recorded, so the presses of Alt and Ctrl add no entries of their own. The
        // cast relies on key callbacks being handed an EventKeyboard.
        if (c == KeyCode::Enter) seen.push_back(static_cast<EventKeyboard*>(e)->getModifiers());
    };
    dispatcher.addEventListenerWithSceneGraphPriority(k, scene.get());
    dispatcher.dispatchKey(KeyCode::Enter, true);
    dispatcher.dispatchKey(KeyCode::Alt, true);
    dispatcher.dispatchKey(KeyCode::Ctrl, true);
    dispatcher.dispatchKey(KeyCode::Enter, true);
    dispatcher.dispatchKey(KeyCode::Ctrl, false);
    dispatcher.dispatchKey(KeyCode::Enter, true);
    // Alt+Tab: the release goes to another window.
    dispatcher.releaseKeyModifiers();
    dispatcher.dispatchKey(KeyCode::Enter, true);
    // One entry per Enter: nothing held, both held, Alt alone after Ctrl is released, and nothing
    // after the modifiers are dropped, although no release of Alt was ever dispatched.
    EXPECT_EQ(seen, (std::vector<unsigned>{kModNone, kModAlt | kModCtrl, kModAlt, kModNone}));
}

TEST_F(InputTest, TheOverlayIsDrawnAfterTheSceneButIsNoPartOfIt) {
    RecordingRenderer renderer;
    director.setRenderer(&renderer);
    auto under = DrawNode::create();
    under->drawSolidRect({0, 0}, {10, 10}, Color4F(1, 0, 0, 1));
    // A high global z lifts a node only within the scene; the overlay must still come out on top
    // of it.
    under->setGlobalZOrder(100);
    scene->addChild(under);
    auto note = DrawNode::create();
    note->drawSolidRect({0, 0}, {20, 20}, Color4F(0, 1, 0, 1));
    director.getOverlay().addChild(note);
    EXPECT_TRUE(note->isRunning());
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    int updates = 0;
    note->schedule([&](float) { ++updates; }, 0, "count");
    director.mainLoop(1.0f / 60);
    // The director was given the address of a local renderer, so it is detached before that local
    // goes away.
    director.setRenderer(nullptr);
    EXPECT_EQ(updates, 1);
    // The batches are in drawing order: red from the scene, then green from the overlay. The size
    // is asserted first because the next lines index into the vector.
    ASSERT_EQ(renderer.batches.size(), 2u);
    EXPECT_EQ(renderer.batches[0].vertices[0].color.r, 255);
    EXPECT_EQ(renderer.batches[1].vertices[0].color.g, 255);
    // A reset takes the overlay's nodes off stage too; the local pointer keeps the note alive for
    // the check.
    director.reset();
    EXPECT_FALSE(note->isRunning());
}
