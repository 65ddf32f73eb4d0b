/*
 * Runs combined actions on scene nodes, advances time with frame() and compares positions and
 * callback counts with values worked out by hand. The common thread is leftover time: when a part
 * ends inside a frame, the remainder goes to whatever follows, so results depend on total time and
 * not on how it was cut into frames. Within a test the frames add up, so changing one length
 * shifts the expectations after it. Positions in mid-move are mostly compared with a tolerance.
 */
#include <string>
#include <vector>

#include "RunningSceneTest.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"

using namespace eng;

namespace {

using CompositeActionsTest = RunningSceneTest;

TEST_F(CompositeActionsTest, SequenceHandsTheRestOfAFrameToTheNextPart) {
    auto node = addNode();
    std::vector<std::string> log;
    auto note = [&](std::string what) {
        // The label is captured by value because the callback runs after note has returned; node
        // and log are locals of the test and outlive the action.
        return CallFunc::create([&, what] {
            log.push_back(what + "@" + std::to_string(int(node->getPositionX())) + "," +
                          std::to_string(int(node->getPositionY())));
        });
    };
    node->runAction(Sequence::create(MoveBy::create(0.3f, {10, 0}), note("a"), MoveBy::create(0.3f, {0, 10}),
                                     note("b"), DelayTime::create(0.2f), note("c"), MoveTo::create(0.2f, {0, 0})));
    frame(0.4f);
    EXPECT_EQ(node->getPositionX(), 10);
    // The first move takes 0.3 s of the 0.4 s frame, so the second gets 0.1 of its 0.3 s, a third
    // of the way.
    EXPECT_NEAR(node->getPositionY(), 10.0f / 3, 1e-4);
    EXPECT_EQ(log, (std::vector<std::string>{"a@10,0"}));
    // One long frame finishes everything, each part once and in order.
    frame(0.55f);
    EXPECT_EQ(log, (std::vector<std::string>{"a@10,0", "b@10,10", "c@10,10"}));
    // At 0.95 s in total the last move, which began at 0.8 s, has done 0.15 of its 0.2 s: 10 - 7.5
    // = 2.5.
    EXPECT_NEAR(node->getPositionX(), 10 - 0.15f / 0.2f * 10, 1e-3);
    frame(5);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionsTest, NestedSequencesAndRepeatsPassOnTheirOvershoot) {
    auto node = addNode();
    node->runAction(Sequence::create(Sequence::create(MoveBy::create(0.25f, {1, 0}), MoveBy::create(0.25f, {2, 0})),
                                     Repeat::create(MoveBy::create(0.3f, {0, 3}), 2), MoveBy::create(1, {0, 100})));
    frame(0.3f);
    EXPECT_NEAR(node->getPositionX(), 1 + 2 * 0.05f / 0.25f, 1e-4);
    frame(0.7f);  // t = 1.0: inner sequence done at 0.5, repeat at 1.1
    EXPECT_EQ(node->getPositionX(), 3);
    // The first round ended at 0.8 s with y at 3, and 0.2 of the next 0.3 s adds 2, which makes 5.
    EXPECT_NEAR(node->getPositionY(), 3 + 3 * 0.2f / 0.3f, 1e-4);
    frame(0.4f);  // t = 1.4: 0.3 s into the last part
    EXPECT_NEAR(node->getPositionY(), 6 + 30, 1e-3);
    frame(1);
    EXPECT_EQ(node->getPosition(), Vec2(3, 106));
}

TEST_F(CompositeActionsTest, SequenceOfZeroLengthOrNoParts) {
    auto node = addNode();
    int calls = 0;
    node->runAction(Sequence::create(CallFunc::create([&] { ++calls; }), Hide::create(), DelayTime::create(0),
                                     CallFunc::create([&] { ++calls; })));
    node->runAction(Sequence::create(FiniteTimeActions{}));
    node->runAction(Sequence::create(FiniteTimeActions{nullptr, Show::create(), nullptr}));
    frame(0);
    EXPECT_EQ(calls, 2);
    // The first sequence hides the node and the third shows it again. Both finish in the same
    // zero-length frame, in the order they were added.
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Actions that are not finite-time ones are left out.
    auto seq = Sequence::create(MoveBy::create(1, {1, 0}), Speed::create(MoveBy::create(1, {1, 0}), 2));
    EXPECT_EQ(seq->getParts().size(), 1u);
    EXPECT_EQ(seq->getDuration(), 1);
}

TEST_F(CompositeActionsTest, RepeatRunsItsRoundsAcrossFrames) {
    auto node = addNode();
    int rounds = 0;
    auto repeat = Repeat::create(Sequence::create(MoveBy::create(0.25f, {1, 0}), CallFunc::create([&] { ++rounds; })), 3);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 0.75f);
    node->runAction(repeat);
    frame(0.6f);
    EXPECT_EQ(rounds, 2);
    // Two rounds use 0.5 s, and the 0.1 s left is 0.4 of the third, hence 2.4.
    EXPECT_NEAR(node->getPositionX(), 2.4f, 1e-4);
    frame(10);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(node->getPositionX(), 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // Instant rounds all happen in one step; no rounds is done at once.
    int instant = 0, never = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++instant; }), 4));
    node->runAction(Repeat::create(CallFunc::create([&] { ++never; }), 0));
    frame(0.01f);
    EXPECT_EQ(instant, 4);
    EXPECT_EQ(never, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(Repeat::create(nullptr, 2));
}

TEST_F(CompositeActionsTest, RepeatForeverKeepsExactTimeAndNeverEnds) {
    auto node = addNode();
    int ticks = 0, instant = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++ticks; }))));
    // A round of zero length runs once per frame instead of looping forever.
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++instant; }))));
    frame(0.35f);
    // The totals of 0.35, 0.45 and 1.45 s fall midway between ticks, so float rounding cannot
    // change the count.
    EXPECT_EQ(ticks, 3);
    frame(0.1f);
    EXPECT_EQ(ticks, 4);
    frame(1.0f);
    EXPECT_EQ(ticks, 14);
    EXPECT_EQ(instant, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
}

TEST_F(CompositeActionsTest, SpawnEndsWithItsLongestPart) {
    auto node = addNode();
    int fired = 0, after = 0;
    node->runAction(Sequence::create(
        Spawn::create(MoveBy::create(1, {10, 0}), FadeTo::create(0.5f, 0), CallFunc::create([&] { ++fired; })),
        CallFunc::create([&] { ++after; }), MoveBy::create(1, {0, 10})));
    frame(0.75f);
    // The spawn lasts 1 s, as its move does. The fade ended at 0.5 s and the callback fired at
    // once, yet the sequence does not go on until the move is done.
    EXPECT_NEAR(node->getPositionX(), 7.5f, 1e-4);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(after, 0);
    frame(0.75f);
    EXPECT_EQ(node->getPositionX(), 10);
    // At 1.5 s the spawn has been over for 0.5 s, so the next move is halfway.
    EXPECT_NEAR(node->getPositionY(), 5, 1e-4);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(after, 1);
    auto spawn = Spawn::create(DelayTime::create(0.2f), DelayTime::create(0.7f));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.7f);
}

TEST_F(CompositeActionsTest, SpeedScalesTimeAndMayChangeWhileRunning) {
    auto node = addNode();
    auto speed = Speed::create(MoveBy::create(1, {10, 0}), 2);
    node->runAction(speed);
    frame(0.25f);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-4);
    speed->setSpeed(0.5f);
    frame(0.5f);
    // A new speed applies only to time still to come: 0.5 s are already done, and 0.5 s at half
    // speed add 0.25, which gives 0.75 of the way.
    EXPECT_NEAR(node->getPositionX(), 7.5f, 1e-4);
    frame(1);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionsTest, TargetedActionMovesTheOtherNode) {
    auto runner = addNode(), other = addNode();
    int done = 0;
    runner->runAction(Sequence::create(TargetedAction::create(other, MoveBy::create(0.5f, {10, 0})),
                                       CallFunc::create([&] { ++done; })));
    frame(0.25f);
    EXPECT_NEAR(other->getPositionX(), 5, 1e-4);
    EXPECT_EQ(runner->getPositionX(), 0);
    frame(0.25f);
    EXPECT_EQ(other->getPositionX(), 10);
    // The sequence on runner waits for the move of the other node, then goes on to its callback.
    EXPECT_EQ(done, 1);
}

TEST_F(CompositeActionsTest, StoppingACompositeStopsItsRunningPart) {
    auto node = addNode();
    auto seq = Sequence::create(MoveBy::create(0.1f, {1, 0}), Blink::create(1, 2));
    seq->setTag(3);
    node->runAction(RepeatForever::create(seq));
    frame(0.2f);
    ASSERT_FALSE(node->isVisible());  // in the hidden half of the blink
    node->stopActionByTag(3);         // not the repeat's tag: nothing happens
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    // The stop has to pass through the repeat and the sequence down to the blink, which makes the
    // node visible again; otherwise it would stay hidden.
    EXPECT_TRUE(node->isVisible());
}

TEST_F(CompositeActionsTest, ClonedCompositesShareNoState) {
    auto a = addNode(), b = addNode();
    int calls = 0;
    auto repeat = Repeat::create(Sequence::create(MoveBy::create(0.5f, {1, 0}), CallFunc::create([&] { ++calls; })), 2);
    a->runAction(repeat);
    frame(0.75f);
    // The original is in its second round at this point, yet the clone starts from zero: 0.25 s
    // later it is halfway through its first round.
    b->runAction(repeat->clone());
    frame(0.25f);
    EXPECT_EQ(a->getPositionX(), 2);
    EXPECT_NEAR(b->getPositionX(), 0.5f, 1e-4);
    EXPECT_EQ(calls, 2);
    frame(1);
    EXPECT_EQ(b->getPositionX(), 2);
    // Both copies of the callback capture the same counter, so the two rounds of each node add up
    // to 4.
    EXPECT_EQ(calls, 4);

    // Reversed composites play the reversed parts backwards.
    auto c = addNode();
    auto there = Sequence::create(MoveBy::create(1, {10, 0}), Repeat::create(MoveBy::create(0.5f, {0, 5}), 2));
    c->runAction(Sequence::create(there, there->reverse()));
    frame(2.5f);
    // Forward takes 2 s and ends at (10, 10). The reverse undoes the repeat first, so 0.5 s later
    // one round of 5 has been taken back.
    EXPECT_EQ(c->getPosition(), Vec2(10, 5));
    frame(0.5f);
    EXPECT_EQ(c->getPosition(), Vec2(10, 0));
    frame(1);
    EXPECT_EQ(c->getPosition(), Vec2(0, 0));
}

}  // namespace
