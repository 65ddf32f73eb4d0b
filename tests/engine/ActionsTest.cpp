/*
 * Runs actions on nodes of a running scene and moves time by hand with frame(seconds), so that
 * each expected value can be worked out on paper. An action handed to a node takes effect from the
 * next frame and leaves the node's running list when its time is up. The first test takes a table
 * of interval actions through a quarter of their time and past their end. The others look at how
 * actions combine, stop, remove their node, pause off stage, clone and reverse.
 */
#include <functional>
#include <string>
#include <vector>

#include "RunningSceneTest.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"

using namespace eng;

namespace {

using ActionsTest = RunningSceneTest;
using Values = std::vector<float>;

// One row of the table: prepare sets the start state, make builds the action and read picks the
// values to compare. make is a factory, so the action is created only when its row runs.
struct IntervalCase {
    const char* name;
    std::function<void(Node&)> prepare;
    std::function<IntrusivePtr<Action>()> make;  // every action lasts 2 seconds
    std::function<Values(const Node&)> read;
    Values atHalfSecond;  // progress 0.25
    Values atEnd;         // exact
};

Values pos(const Node& n) { return {n.getPositionX(), n.getPositionY()}; }
Values scale(const Node& n) { return {n.getScaleX(), n.getScaleY()}; }
Values skew(const Node& n) { return {n.getSkewX(), n.getSkewY()}; }
// Channels become floats so that colours can share the comparison with positions and scales.
Values color(const Node& n) { return {float(n.getColor().r), float(n.getColor().g), float(n.getColor().b)}; }

TEST_F(ActionsTest, IntervalActionsPassThroughTheRightValuesAndEndExactly) {
    // The quarter values follow start + 0.25 x (end - start): MoveTo has y = 0.7 + 0.25 x (-7.1 -
    // 0.7) = -1.25. ScaleBy multiplies, so x goes from 2 to 6 and passes 3. RotateTo goes straight
    // down from 350 to 33.3, passing 270.825, not up through 360. Colour and opacity round to the
    // nearest whole number: FadeIn is at 63.75 and gives 64.
    const std::vector<IntervalCase> cases = {
        {"MoveTo", [](Node& n) { n.setPosition(0.1f, 0.7f); }, [] { return MoveTo::create(2, {0.3f, -7.1f}); }, pos,
         {0.15f, -1.25f}, {0.3f, -7.1f}},
        {"MoveBy", [](Node& n) { n.setPosition(1, 2); }, [] { return MoveBy::create(2, {8, -4}); }, pos, {3, 1}, {9, -2}},
        {"ScaleTo", [](Node& n) { n.setScale(1.1f); }, [] { return ScaleTo::create(2, 0.3f, 3.7f); }, scale,
         {0.9f, 1.75f}, {0.3f, 3.7f}},
        {"ScaleTo uniform", [](Node&) {}, [] { return ScaleTo::create(2, 0.2f); }, scale, {0.8f, 0.8f}, {0.2f, 0.2f}},
        {"ScaleBy", [](Node& n) { n.setScale(2, 3); }, [] { return ScaleBy::create(2, 3, 0.5f); }, scale,
         {3, 2.625f}, {6, 1.5f}},
        {"RotateTo without wrapping", [](Node& n) { n.setRotation(350); },
         [] { return RotateTo::create(2, 33.3f); }, [](const Node& n) { return Values{n.getRotation()}; },
         {270.825f}, {33.3f}},
        {"RotateBy", [](Node& n) { n.setRotation(10); }, [] { return RotateBy::create(2, -100); },
         [](const Node& n) { return Values{n.getRotation()}; }, {-15}, {-90}},
        {"SkewTo", [](Node&) {}, [] { return SkewTo::create(2, 12.5f, -3.3f); }, skew, {3.125f, -0.825f},
         {12.5f, -3.3f}},
        {"SkewBy", [](Node& n) { n.setSkewX(1); }, [] { return SkewBy::create(2, 4, 8); }, skew, {2, 2}, {5, 8}},
        // A quarter of the way through two hops is the top of the first.
        {"JumpTo", [](Node& n) { n.setPosition(0.2f, 0); }, [] { return JumpTo::create(2, {10.2f, 3.3f}, 50, 2); },
         pos, {2.7f, 50.825f}, {10.2f, 3.3f}},
        {"JumpBy", [](Node& n) { n.setPosition(1, 1); }, [] { return JumpBy::create(2, {8, 4}, 10, 2); }, pos,
         {3, 12}, {9, 5}},
        {"FadeTo", [](Node& n) { n.setOpacity(200); }, [] { return FadeTo::create(2, 77); },
         [](const Node& n) { return Values{float(n.getOpacity())}; }, {169}, {77}},
        {"FadeIn", [](Node& n) { n.setOpacity(0); }, [] { return FadeIn::create(2); },
         [](const Node& n) { return Values{float(n.getOpacity())}; }, {64}, {255}},
        {"FadeOut", [](Node&) {}, [] { return FadeOut::create(2); },
         [](const Node& n) { return Values{float(n.getOpacity())}; }, {191}, {0}},
        {"TintTo", [](Node& n) { n.setColor({255, 0, 100}); }, [] { return TintTo::create(2, 10, 20, 250); }, color,
         {194, 5, 138}, {10, 20, 250}},
        {"TintBy clamps to the channel range", [](Node& n) { n.setColor({100, 200, 50}); },
         [] { return TintBy::create(2, 100, 200, -40); }, color, {125, 250, 40}, {200, 255, 10}},
        {"DelayTime changes nothing", [](Node& n) { n.setPosition(3, 4); }, [] { return DelayTime::create(2); }, pos,
         {3, 4}, {3, 4}},
    };
    for (const auto& c : cases) {
        // Adds the row's name to any failure below, which would otherwise not say which action
        // broke.
        SCOPED_TRACE(c.name);
        auto node = addNode();
        c.prepare(*node);
        node->runAction(c.make());
        // 0.5 of 2 seconds is the progress of 0.25 that the table's middle values stand for.
        frame(0.5f);
        Values half = c.read(*node);
        ASSERT_EQ(half.size(), c.atHalfSecond.size());
        for (size_t i = 0; i < half.size(); ++i) EXPECT_NEAR(half[i], c.atHalfSecond[i], 1e-4) << i;
        // 1.2 seconds have passed, so the action must still be listed.
        frame(0.7f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        frame(1.3f);  // ends 0.5 s into this frame
        // Compared with ==, because an action must land on its target itself and not on a sum of
        // rounded steps or beyond it.
        EXPECT_EQ(c.read(*node), c.atEnd);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        node->removeFromParent();
    }
}

// Each relative action adds only its own change since the last frame, so several can drive one
// property without overwriting each other.
TEST_F(ActionsTest, RelativeActionsAddUpOnOneNode) {
    auto node = addNode();
    node->runAction(MoveBy::create(1, {10, 0}));
    node->runAction(MoveBy::create(1, {0, 20}));
    node->runAction(JumpBy::create(1, {5, 5}, 30, 1));
    node->runAction(RotateBy::create(1, 30));
    node->runAction(RotateBy::create(1, 60));
    node->runAction(ScaleBy::create(1, 2));
    node->runAction(ScaleBy::create(1, 2));
    node->runAction(TintBy::create(1, -100, 0, 0));
    node->runAction(TintBy::create(1, -50, 0, 0));
    frame(0.5f);
    // Half of MoveBy's 10 plus half of JumpBy's 5.
    EXPECT_NEAR(node->getPositionX(), 7.5f, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 12.5f + 30, 1e-4);  // top of the hop
    EXPECT_NEAR(node->getRotation(), 45, 1e-4);
    // Scales combine as factors: each ScaleBy stands at 1.5 half-way, and 1.5 x 1.5 = 2.25. At the
    // end it is 2 x 2 = 4.
    EXPECT_NEAR(node->getScaleX(), 2.25f, 1e-4);
    // Something else moving the node meanwhile is kept.
    node->setPosition(node->getPosition() + Vec2(100, 0));
    frame(0.5f);
    // x is 10 + 5 from the actions plus the 100 added by hand. y is 20 + 5, as the hop is back at
    // height 0.
    EXPECT_EQ(node->getPosition(), Vec2(115, 25));
    EXPECT_EQ(node->getRotation(), 90);
    EXPECT_EQ(node->getScaleX(), 4);
    // Both tints count: 255 - 100 - 50 = 105.
    EXPECT_EQ(node->getColor().r, 105);
}

TEST_F(ActionsTest, BlinkTogglesAndRestoresTheOriginalVisibility) {
    auto node = addNode();
    // Each slice is hidden for its first half, so the checks at 0.1, 0.3 and 0.6 seconds see
    // hidden, shown, hidden. At 1.1 the blink is over and the node is as it was before.
    node->runAction(Blink::create(1, 2));  // two slices of 0.5 s: hidden, then shown
    frame(0.1f);
    EXPECT_FALSE(node->isVisible());
    frame(0.2f);
    EXPECT_TRUE(node->isVisible());
    frame(0.3f);
    EXPECT_FALSE(node->isVisible());
    frame(0.5f);
    EXPECT_TRUE(node->isVisible());

    auto hidden = addNode();
    hidden->setVisible(false);
    // A slice lasts a third of a second, so 0.3 falls in its shown half. The end brings back the
    // hidden state the node had, not plain visibility.
    hidden->runAction(Blink::create(1, 3));
    frame(0.3f);
    EXPECT_TRUE(hidden->isVisible());
    frame(0.9f);
    EXPECT_FALSE(hidden->isVisible());

    // Stopped half-way, a blink does not leave the node hidden.
    auto stopped = addNode();
    // The returned pointer is what stopAction() takes to find this one action.
    Action* blink = stopped->runAction(Blink::create(1, 2));
    frame(0.1f);
    ASSERT_FALSE(stopped->isVisible());
    stopped->stopAction(blink);
    EXPECT_TRUE(stopped->isVisible());
}

TEST_F(ActionsTest, InstantActionsApplyOnTheirStep) {
    auto node = addNode();
    node->runAction(Hide::create());
    node->runAction(Place::create({7, 8}));
    Node* seen = nullptr;
    node->runAction(CallFuncN::create([&](Node* n) { seen = n; }));
    EXPECT_TRUE(node->isVisible());  // nothing happens before a frame
    frame(0.016f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    EXPECT_EQ(seen, node.get());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->runAction(ToggleVisibility::create());
    frame(0.016f);
    EXPECT_TRUE(node->isVisible());
    node->runAction(ToggleVisibility::create());
    // Actions on a node are applied in the order they were added: the toggle hides the node, then
    // Show reveals it. The other way round it would end hidden.
    node->runAction(Show::create());
    frame(0.016f);
    EXPECT_TRUE(node->isVisible());
}

// Reports its own destruction through a flag outside the node. The flag has to outlive the node.
struct Tracked : Node {
    bool* destroyed = nullptr;
    ~Tracked() override {
        if (destroyed) *destroyed = true;
    }
};

TEST_F(ActionsTest, RemoveSelfInASequenceRemovesAfterTheEarlierPartsAndCleansUp) {
    auto node = addNode();
    int ticks = 0, after = 0;
    // The schedule and the endless rotation have no end of their own, so only the cleanup on
    // removal can stop them.
    node->schedule([&](float) { ++ticks; }, 0, "tick");
    node->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    node->runAction(Sequence::create(MoveBy::create(0.5f, {10, 0}), RemoveSelf::create(),
                                     CallFunc::create([&] { ++after; })));
    frame(0.25f);
    EXPECT_EQ(node->getParent(), scene.get());
    // At 0.75 seconds the move has ended at exactly 10, and RemoveSelf has followed within the
    // same frame.
    frame(0.5f);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The test still holds the node, so it can be read after its removal. One more frame must
    // change neither value.
    float rotation = node->getRotation();
    int ticksThen = ticks;
    frame(0.5f);
    EXPECT_EQ(node->getRotation(), rotation);
    EXPECT_EQ(ticks, ticksThen);
    EXPECT_EQ(after, 0);  // the sequence stopped with the node's cleanup
}

TEST_F(ActionsTest, RemoveSelfOfANodeOnlyItsParentHoldsDestroysItSafely) {
    bool destroyed = false;
    {
        // The block drops the test's own reference, which leaves the scene as the node's holder.
        // The removal then destroys the node while one of its actions is being stepped.
        auto node = make<Tracked>();
        node->destroyed = &destroyed;
        scene->addChild(node);
        node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
        // A second action on the same node, so there is more than the sequence itself to deal with
        // when the node goes.
        node->runAction(MoveBy::create(1, {1, 0}));
    }
    frame(0.05f);
    EXPECT_FALSE(destroyed);
    frame(0.1f);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // A further frame shows that nothing still tries to step the destroyed node.
    frame(0.1f);
}

TEST_F(ActionsTest, CallbackStoppingItsOwnNodeEndsTheSequenceThere) {
    auto node = addNode();
    int later = 0;
    // Instant parts of a sequence can run within one frame, so the stop must take effect between
    // two parts and not just at the next frame.
    node->runAction(Sequence::create(CallFunc::create([&] { node->stopAllActions(); }),
                                     CallFunc::create([&] { ++later; }), MoveBy::create(1, {5, 0})));
    frame(1);
    frame(1);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(node->getPositionX(), 0);
}

TEST_F(ActionsTest, AnActionRunFromAnotherActionStartsSteppingNextFrame) {
    // Whether or not the other node already has actions of its own.
    auto a = addNode(), busy = addNode(), idle = addNode();
    a->runAction(CallFunc::create([&] {
        busy->runAction(MoveBy::create(1, {10, 0}));
        idle->runAction(MoveBy::create(1, {10, 0}));
    }));
    busy->runAction(DelayTime::create(10));  // stepped after a in every frame
    frame(0.5f);
    // Without this rule the busy node, stepped after a, would already have moved by 5 in this
    // frame, and the result would depend on the order of the nodes.
    EXPECT_EQ(busy->getPositionX(), 0);
    EXPECT_EQ(idle->getPositionX(), 0);
    frame(0.5f);
    EXPECT_NEAR(busy->getPositionX(), 5, 1e-4);
    EXPECT_NEAR(idle->getPositionX(), 5, 1e-4);
}

TEST_F(ActionsTest, TagsStopOneOrAllOfTheTaggedActions) {
    auto node = addNode();
    // Each move adds to a decimal digit of its own, so the final position tells which actions ran.
    auto tagged = [&](int tag, Vec2 delta) {
        auto a = MoveBy::create(1, delta);
        a->setTag(tag);
        node->runAction(a);
    };
    tagged(5, {1, 0});
    tagged(5, {10, 0});
    tagged(5, {100, 0});
    tagged(6, {0, 1});
    EXPECT_EQ(node->getActionByTag(6)->getTag(), 6);
    node->stopActionByTag(5);  // the first one only
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    frame(1);
    // The move by 1 was stopped: 10 + 100 = 110, and 1 from tag 6.
    EXPECT_EQ(node->getPosition(), Vec2(110, 1));

    tagged(5, {1, 0});
    tagged(5, {10, 0});
    tagged(6, {0, 1});
    node->stopAllActionsByTag(5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    frame(1);
    EXPECT_EQ(node->getPosition(), Vec2(110, 2));
}

TEST_F(ActionsTest, StoppingATagOnOneNodeLeavesTheCopyOnAnotherRunning) {
    auto a = addNode(), b = addNode();
    auto scaleDown = ScaleTo::create(1, 0.5f);
    scaleDown->setTag(291);
    auto copy = scaleDown->clone();
    // Set on the copy as well, so both nodes carry an action with the same tag whether or not a
    // clone takes its tag along.
    copy->setTag(291);
    a->runAction(scaleDown);
    b->runAction(copy);
    frame(0.5f);
    a->stopActionByTag(291);
    frame(0.5f);
    // Stopping leaves the scale where it was, half-way from 1 to 0.5, while the copy goes on to
    // its end.
    EXPECT_NEAR(a->getScale(), 0.75f, 1e-5);
    EXPECT_EQ(b->getScale(), 0.5f);
}

TEST_F(ActionsTest, ActionsPauseWhileTheirNodeIsOutOfTheRunningScene) {
    // Removed without cleanup and added again: goes on where it was.
    auto node = addNode();
    node->runAction(MoveTo::create(1, {100, 0}));
    frame(0.25f);
    // The false keeps the actions with the node; with cleanup they would be gone and there would
    // be nothing to resume.
    node->removeFromParent(false);
    frame(5);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-4);
    scene->addChild(node);
    // The five seconds away do not count: 25 from before plus half a second's 50 makes 75.
    frame(0.5f);
    EXPECT_NEAR(node->getPositionX(), 75, 1e-4);
    frame(0.25f);
    EXPECT_EQ(node->getPositionX(), 100);

    // Not yet in a running scene: waits for it.
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    child->runAction(MoveBy::create(1, {0, 10}));
    frame(3);
    EXPECT_EQ(child->getPositionY(), 0);
    scene->addChild(parent);
    frame(0.5f);
    EXPECT_NEAR(child->getPositionY(), 5, 1e-4);

    // A node pushed off stage by a new scene waits as well.
    auto next = Scene::create();
    Director::getInstance().pushScene(next);
    // A frame of zero length lets the scene change take effect without moving time. The two
    // seconds after it would be enough to finish the move at 10.
    frame(0);
    frame(2);
    EXPECT_NEAR(child->getPositionY(), 5, 1e-4);
}

TEST_F(ActionsTest, ClonesAreUnstartedAndIndependent) {
    auto a = addNode(), b = addNode();
    b->setPosition(50, 50);
    auto original = Sequence::create(MoveBy::create(1, {10, 0}), MoveBy::create(1, {0, 10}));
    a->runAction(original);
    frame(1.5f);
    // The original is in its second half here, yet the clone begins with the first move and from
    // its own node's position, so half a second later it is at x = 55.
    b->runAction(original->clone());
    frame(0.5f);
    EXPECT_EQ(a->getPosition(), Vec2(10, 10));
    EXPECT_EQ(b->getPosition(), Vec2(55, 50));
    frame(1.5f);
    EXPECT_EQ(b->getPosition(), Vec2(60, 60));
    EXPECT_EQ(a->getPosition(), Vec2(10, 10));

    // Copies of each class keep their parameters.
    auto c = addNode();
    // The originals are temporaries that never run, so the end values can come only from what the
    // clones hold.
    c->runAction(JumpTo::create(1, {3, 4}, 5, 2)->clone());
    c->runAction(TintTo::create(1, 1, 2, 3)->clone());
    c->runAction(FadeTo::create(1, 9)->clone());
    c->runAction(SkewBy::create(1, 2, 3)->clone());
    frame(1);
    EXPECT_EQ(c->getPosition(), Vec2(3, 4));
    EXPECT_EQ(c->getColor(), (Color3B{1, 2, 3}));
    EXPECT_EQ(c->getOpacity(), 9);
    EXPECT_EQ(c->getSkewY(), 3);
}

TEST_F(ActionsTest, ReversedActionsUndo) {
    auto node = addNode();
    node->setPosition(5, 5);
    node->setScale(2);
    node->setColor({100, 100, 100});
    auto go = Spawn::create(MoveBy::create(1, {10, -20}), ScaleBy::create(1, 4), RotateBy::create(0.5f, 30),
                            TintBy::create(1, 50, -50, 0), SkewBy::create(1, 10, 0), JumpBy::create(1, {2, 2}, 9, 3));
    // The same spawn is both run and used to build its reverse, so reverse() must give separate
    // actions and leave the original usable.
    node->runAction(Sequence::create(go, go->reverse()));
    frame(1);
    // 5 + 10 + 2 = 17 and 5 - 20 + 2 = -13; the three hops add no height at their end.
    EXPECT_EQ(node->getPosition(), Vec2(17, -13));
    EXPECT_EQ(node->getRotation(), 30);
    frame(0.25f);
    // The shorter part of a reversed spawn waits, so all parts end together.
    EXPECT_EQ(node->getRotation(), 30);
    frame(0.75f);
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    EXPECT_EQ(node->getScale(), 2);
    EXPECT_EQ(node->getRotation(), 0);
    EXPECT_EQ(node->getSkewX(), 0);
    EXPECT_EQ(node->getColor(), (Color3B{100, 100, 100}));

    auto hide = Hide::create();
    // The cast gives null for any other class, so these checks look at the kind of action that
    // reverse() returns.
    auto show = dynamicPointerCast<Show>(hide->reverse());
    EXPECT_TRUE(show);
    EXPECT_TRUE(dynamicPointerCast<Hide>(show->reverse()));
    EXPECT_TRUE(dynamicPointerCast<FadeOut>(FadeIn::create(1)->reverse()));
    // A callback cannot be undone, so neither can a sequence holding one.
    EXPECT_FALSE(CallFunc::create([] {})->reverse());
    EXPECT_FALSE(Sequence::create(MoveBy::create(1, {1, 1}), CallFunc::create([] {}))->reverse());
}

}  // namespace
