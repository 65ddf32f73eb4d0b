/*
 * Runs eased actions on nodes of a running scene and compares what the nodes show with the easing
 * curves. The tests attach an action, step time with frame() and then read the node, so an
 * expected value depends on the sum of the frames before it. The wrapped actions go from a single
 * move to sequences, repeats and spawns, whose parts must still end exactly and call back once per
 * pass when progress is uneven or runs backwards.
 */
#include <functional>
#include <vector>

#include "RunningSceneTest.h"
#include "engine/CompositeActions.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"

using namespace eng;

namespace {

using EaseActionsTest = RunningSceneTest;
using Wrap = std::function<IntrusivePtr<Action>(IntrusivePtr<ActionInterval>)>;

// Exactly one of curve and expected is set in a case. The loop takes expected when curve is null,
// and calling it while empty would throw std::bad_function_call. Lambdas go into expected because
// they bind a rate or a period.
struct EaseCase {
    const char* name;
    Wrap wrap;
    float (*curve)(float);  // the expected progress; nullptr when given by `expected`
    std::function<float(float)> expected;
};

TEST_F(EaseActionsTest, EasesFollowTheirCurveAndEndExactly) {
    // ElasticIn is created without a period but compared with 0.3, which pins its default.
    const std::vector<EaseCase> cases = {
        {"EaseIn", [](auto a) { return EaseIn::create(a, 2); }, nullptr, [](float t) { return easing::easeIn(t, 2); }},
        {"EaseOut", [](auto a) { return EaseOut::create(a, 3); }, nullptr, [](float t) { return easing::easeOut(t, 3); }},
        {"EaseInOut", [](auto a) { return EaseInOut::create(a, 2); }, nullptr,
         [](float t) { return easing::easeInOut(t, 2); }},
        {"BounceIn", [](auto a) { return BounceIn::create(a); }, easing::bounceIn, nullptr},
        {"BounceOut", [](auto a) { return BounceOut::create(a); }, easing::bounceOut, nullptr},
        {"BounceInOut", [](auto a) { return BounceInOut::create(a); }, easing::bounceInOut, nullptr},
        {"BackIn", [](auto a) { return BackIn::create(a); }, easing::backIn, nullptr},
        {"BackOut", [](auto a) { return BackOut::create(a); }, easing::backOut, nullptr},
        {"BackInOut", [](auto a) { return BackInOut::create(a); }, easing::backInOut, nullptr},
        {"SineIn", [](auto a) { return SineIn::create(a); }, easing::sineIn, nullptr},
        {"SineOut", [](auto a) { return SineOut::create(a); }, easing::sineOut, nullptr},
        {"SineInOut", [](auto a) { return SineInOut::create(a); }, easing::sineInOut, nullptr},
        {"ExponentialIn", [](auto a) { return ExponentialIn::create(a); }, easing::exponentialIn, nullptr},
        {"ExponentialOut", [](auto a) { return ExponentialOut::create(a); }, easing::exponentialOut, nullptr},
        {"ExponentialInOut", [](auto a) { return ExponentialInOut::create(a); }, easing::exponentialInOut, nullptr},
        {"ElasticIn", [](auto a) { return ElasticIn::create(a); }, nullptr,
         [](float t) { return easing::elasticIn(t, 0.3f); }},
        {"ElasticOut", [](auto a) { return ElasticOut::create(a, 0.4f); }, nullptr,
         [](float t) { return easing::elasticOut(t, 0.4f); }},
        {"ElasticInOut", [](auto a) { return ElasticInOut::create(a, 0.45f); }, nullptr,
         [](float t) { return easing::elasticInOut(t, 0.45f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto expected = c.curve ? std::function<float(float)>(c.curve) : c.expected;
        auto node = addNode();
        // Neither 0.3 nor 100.7 is exact in binary, so start plus distance may round to a
        // neighbour of the target. The exact comparison at the end therefore asks the action to
        // land on the target itself.
        node->setPosition(0.3f, 0);
        node->runAction(c.wrap(MoveTo::create(2, {100.7f, 0})));
        // Three samples, then past the end.
        frame(0.3f);  // t = 0.15
        EXPECT_NEAR(node->getPositionX(), 0.3f + 100.4f * expected(0.15f), 1e-3);
        frame(0.7f);  // t = 0.5
        EXPECT_NEAR(node->getPositionX(), 0.3f + 100.4f * expected(0.5f), 1e-3);
        frame(0.6f);  // t = 0.8
        EXPECT_NEAR(node->getPositionX(), 0.3f + 100.4f * expected(0.8f), 1e-3);
        // 1.6 s have passed, so this frame runs 0.6 s beyond the duration of 2 s. The surplus must
        // not carry the node past its target.
        frame(1);
        EXPECT_EQ(node->getPositionX(), 100.7f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        node->removeFromParent();
    }
}

TEST_F(EaseActionsTest, EaseOverASequencePlaysItsPartsByEasedTime) {
    auto node = addNode();
    int calls = 0;
    node->runAction(EaseIn::create(
        Sequence::create(MoveTo::create(0.5f, {10, 0}), CallFunc::create([&] { ++calls; }), MoveTo::create(0.5f, {10, 10})),
        2));
    frame(0.5f);  // eased 0.25: half of the first part
    EXPECT_NEAR(node->getPositionX(), 5, 1e-4);
    EXPECT_EQ(calls, 0);
    // 0.75 squared is 0.5625, which is 0.0625 s into the second move of 0.5 s: an eighth of 10, so
    // y is 1.25. The frame jumps over the end of the first move and the callback, yet x must be
    // exactly 10 and the callback must have run.
    frame(0.25f);  // eased 0.5625
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_NEAR(node->getPositionY(), 1.25f, 1e-4);
    EXPECT_EQ(calls, 1);
    frame(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    EXPECT_EQ(calls, 1);
}

TEST_F(EaseActionsTest, SwingingEaseCrossingPartsBackAndForthStaysConsistent) {
    auto node = addNode();
    int calls = 0;
    // The elastic curve overshoots past 1 and swings back below 0.9, moving
    // the sequence back and forth across the boundary of its parts.
    node->runAction(ElasticOut::create(Sequence::create(MoveBy::create(0.9f, {10, 0}), CallFunc::create([&] { ++calls; }),
                                                        MoveBy::create(0.1f, {0, 10}))));
    // These two prove that the swing took place. Without them the final checks would also pass for
    // a curve that crosses the boundary just once. With a period of 0.3, for example, the curve is
    // 1.25 at t = 0.1 and 0.875 at t = 0.3, on either side of 0.9.
    float maxY = 0;
    bool backInFirst = false;
    for (int i = 0; i < 40; ++i) {
        frame(0.025f);
        maxY = std::max(maxY, node->getPositionY());
        // A call count of 1 says the boundary was crossed earlier, so y at 0 with x below 10 means
        // the second move was undone and the first is being played backwards.
        if (calls == 1 && node->getPositionY() == 0 && node->getPositionX() < 10) backInFirst = true;
    }
    // Forty steps of 0.025 s may add up to slightly less than 1 s; this frame makes sure the
    // action is over before the exact checks.
    frame(0.1f);
    EXPECT_GT(maxY, 10);
    EXPECT_TRUE(backInFirst);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
}

TEST_F(EaseActionsTest, EaseOverRepeatAndSpawn) {
    auto node = addNode();
    int rounds = 0;
    node->runAction(EaseInOut::create(Repeat::create(Sequence::create(MoveBy::create(0.5f, {1, 0}),
                                                                      CallFunc::create([&] { ++rounds; })),
                                                     4),
                                      2));
    // Both relative moves run on one node at the same time, so each must keep what the other has
    // done. At sine 0.7071 the spawn is 1.414 s into its 2 s, past the 1 s of the fade.
    node->runAction(SineOut::create(Spawn::create(MoveBy::create(2, {0, 10}), FadeTo::create(1, 0))));
    frame(1);  // eased 0.5 of the repeat: two rounds; sine 0.7071 of the spawn
    EXPECT_NEAR(node->getPositionX(), 2, 1e-4);
    // Progress 0.5 falls exactly on the end of the second round, whose callback must run in this
    // frame and not in the next.
    EXPECT_EQ(rounds, 2);
    EXPECT_NEAR(node->getPositionY(), 7.0711f, 1e-3);
    EXPECT_EQ(node->getOpacity(), 0);  // the shorter part has reached its end
    frame(1);
    EXPECT_EQ(node->getPositionX(), 4);
    EXPECT_EQ(rounds, 4);
    EXPECT_EQ(node->getPositionY(), 10);
}

TEST_F(EaseActionsTest, ReverseAndCloneOfEases) {
    auto in = EaseIn::create(MoveBy::create(1, {10, 0}), 2);
    // Reversing swaps the In and Out kinds, while an InOut ease keeps its kind.
    EXPECT_TRUE(dynamicPointerCast<EaseOut>(in->reverse()));
    EXPECT_TRUE(dynamicPointerCast<BounceIn>(BounceOut::create(MoveBy::create(1, {1, 0}))->reverse()));
    EXPECT_TRUE(dynamicPointerCast<BackOut>(BackIn::create(MoveBy::create(1, {1, 0}))->reverse()));
    EXPECT_TRUE(dynamicPointerCast<SineInOut>(SineInOut::create(MoveBy::create(1, {1, 0}))->reverse()));
    EXPECT_TRUE(dynamicPointerCast<ElasticIn>(ElasticOut::create(MoveBy::create(1, {1, 0}))->reverse()));
    // Nothing to reverse, nothing to wrap.
    EXPECT_FALSE(EaseIn::create(MoveTo::create(1, {1, 0}), 2)->reverse());
    EXPECT_FALSE(BounceOut::create(nullptr));

    auto node = addNode();
    node->runAction(Sequence::create(in, in->reverse()));
    // The first second moves the node to 10, which leaves 0.5 s for the way back. The path is not
    // retraced exactly: a mirrored square would be 0.75 here, not 0.7071.
    frame(1.5f);  // reversed: ease-out of rate 2 at 0.5 = 0.7071
    EXPECT_NEAR(node->getPositionX(), 10 - 7.0711f, 1e-3);
    frame(0.5f);
    EXPECT_EQ(node->getPositionX(), 0);

    auto other = addNode();
    // The clone must keep the rate and start from no progress: 0.5 squared is a quarter of 10.
    auto copy = dynamicPointerCast<EaseIn>(in->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getRate(), 2);
    other->runAction(copy);
    frame(0.5f);
    EXPECT_NEAR(other->getPositionX(), 2.5f, 1e-4);
}

}  // namespace
