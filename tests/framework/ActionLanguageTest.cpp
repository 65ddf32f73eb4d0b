/*
 * Checks the text language that builds actions, in which a name is followed by bracketed
 * arguments, which may be actions themselves. Each test hands a description to
 * xmlLoader::load_action, then looks at the type and duration of the result or plays it on a node
 * and reads the node's properties. Time passes only through explicit step calls, so no running
 * scene is needed. Random ranges are made repeatable by seeding std::rand before the text is
 * loaded, because the draw happens during loading. The animation tests also depend on named frames
 * that their fixture puts into the shared sprite frame cache and takes out again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>

#include "LayoutTestSupport.h"
#include "engine/Animation.h"
#include "engine/CompositeActions.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/MenuItem.h"
#include "engine/SpriteFrameCache.h"
#include "framework/ActionEnable.h"
#include "framework/xmlLoader.h"

using eng::IntrusivePtr;

namespace {

class ActionLanguageTest : public LayoutTest {
protected:
    // Drives an action by hand for `seconds` in steps of dt.
    static void play(eng::Action* action, eng::Node* node, float seconds, float dt = 0.01f) {
        // Starting anew on every call means a second play of the same action runs from its
        // beginning and does not continue the first.
        action->startWithTarget(node);
        // The small margin keeps rounding in the summed t from adding an extra step.
        for (float t = 0; t < seconds - 1e-6f && !action->isDone(); t += dt) action->step(dt);
        // With seconds at 0 the loop makes no step at all, so this one is what carries out an
        // instant action such as Disable[].
        if (!action->isDone()) action->step(0);
    }
    // Gives -1 for an empty pointer or an action without a finite duration, a value no real
    // duration can equal.
    static float duration(const IntrusivePtr<eng::Action>& a) {
        auto* finite = dynamic_cast<eng::FiniteTimeAction*>(a.get());
        return finite ? finite->getDuration() : -1;
    }
};

// An empty pointer gives false, and a class derived from T counts as T.
template <class T>
bool is(const IntrusivePtr<eng::Action>& a) {
    return dynamic_cast<T*>(a.get()) != nullptr;
}

struct KindCase {
    const char* text;
    std::function<bool(const IntrusivePtr<eng::Action>&)> kind;
    // Expected seconds; a negative value means the duration is not compared.
    float duration;
};

// Composite rows show how durations combine: Sequence adds its parts (1 + 2 = 3), Spawn takes the
// longest (2), Repeat multiplies (1 * 3 = 3), and the eases keep the inner duration.
TEST_F(ActionLanguageTest, EveryNameBuildsItsAction) {
    const KindCase cases[] = {
        {"Sequence[DelayTime[1],DelayTime[2]]", is<eng::Sequence>, 3},
        {"Spawn[DelayTime[1],DelayTime[2]]", is<eng::Spawn>, 2},
        {"DelayTime[0.25]", is<eng::DelayTime>, 0.25f},
        {"ScaleTo[1,2,3]", is<eng::ScaleTo>, 1},
        {"ScaleBy[1,2,3]", is<eng::ScaleBy>, 1},
        {"SkewTo[1,10,20]", is<eng::SkewTo>, 1},
        {"SkewBy[1,10,20]", is<eng::SkewBy>, 1},
        {"MoveTo[1,10,20]", is<eng::MoveTo>, 1},
        {"MoveBy[1,10,20]", is<eng::MoveBy>, 1},
        {"RotateTo[1,90]", is<eng::RotateTo>, 1},
        {"RotateBy[1,90]", is<eng::RotateBy>, 1},
        {"JumpTo[1,10,20,30,2]", is<eng::JumpTo>, 1},
        {"JumpBy[1,10,20,30,2]", is<eng::JumpBy>, 1},
        {"Blink[1,3]", is<eng::Blink>, 1},
        {"FadeTo[1,100]", is<eng::FadeTo>, 1},
        {"FadeIn[1]", is<eng::FadeIn>, 1},
        {"FadeOut[1]", is<eng::FadeOut>, 1},
        {"TintTo[1,255,0,0]", is<eng::TintTo>, 1},
        {"TintBy[1,-10,0,10]", is<eng::TintBy>, 1},
        {"RepeatForever[DelayTime[1]]", is<eng::RepeatForever>, -2},
        {"Repeat[DelayTime[1],3]", is<eng::Repeat>, 3},
        {"EaseIn[DelayTime[1],2]", is<eng::EaseIn>, 1},
        {"EaseOut[DelayTime[1],2]", is<eng::EaseOut>, 1},
        {"EaseInOut[DelayTime[1],2]", is<eng::EaseInOut>, 1},
        {"BounceIn[DelayTime[1]]", is<eng::BounceIn>, 1},
        {"BounceOut[DelayTime[1]]", is<eng::BounceOut>, 1},
        {"BounceInOut[DelayTime[1]]", is<eng::BounceInOut>, 1},
        {"BackIn[DelayTime[1]]", is<eng::BackIn>, 1},
        {"BackOut[DelayTime[1]]", is<eng::BackOut>, 1},
        {"BackInOut[DelayTime[1]]", is<eng::BackInOut>, 1},
        {"SineIn[DelayTime[1]]", is<eng::SineIn>, 1},
        {"SineOut[DelayTime[1]]", is<eng::SineOut>, 1},
        {"SineInOut[DelayTime[1]]", is<eng::SineInOut>, 1},
        {"RemoveSelf[]", is<eng::RemoveSelf>, 0},
        {"Show[]", is<eng::Show>, 0},
        {"Hide[]", is<eng::Hide>, 0},
        {"Enable[]", is<ActionEnable>, 0},
        {"Disable[]", is<ActionDisable>, 0},
    };
    for (const auto& c : cases) {
        IntrusivePtr<eng::Action> a = xmlLoader::load_action(c.text);
        ASSERT_TRUE(a) << c.text;
        EXPECT_TRUE(c.kind(a)) << c.text;
        // Skips RepeatForever, whose row holds -2 because it has no end to measure.
        if (c.duration >= 0) {
            EXPECT_FLOAT_EQ(duration(a), c.duration) << c.text;
        }
    }
}

TEST_F(ActionLanguageTest, UnknownNamesAndBrokenArgumentsGiveNoAction) {
    LogCapture log;
    // Names are case-sensitive, and a wrapper fails as a whole when its inner action is absent or
    // cannot be read. RepeatForever also refuses Show[], which takes no time.
    for (const char* text : {"Foo[1]", "", "   ", "moveby[1,1,1]", "RepeatForever[]", "EaseIn[Foo[1],2]",
                             "RepeatForever[Show[]]", "Repeat[Bar[],2]"}) {
        EXPECT_FALSE(xmlLoader::load_action(text)) << text;
    }
    EXPECT_TRUE(log.lines.empty());  // unknown names are silent
    // A sequence keeps only the parts it could read.
    auto seq = eng::dynamicPointerCast<eng::Sequence>(xmlLoader::load_action("Sequence[Foo[1]]"));
    ASSERT_TRUE(seq);
    // Unlike the wrappers above, a sequence left with no readable part is still built, only empty.
    EXPECT_TRUE(seq->getParts().empty());
    seq = eng::dynamicPointerCast<eng::Sequence>(
        xmlLoader::load_action("Sequence[Foo[1],DelayTime[1],RepeatForever[DelayTime[1]]]"));
    ASSERT_TRUE(seq);
    // Three parts go in and one stays: neither the unknown name nor the endless repeat takes a
    // place in the sequence.
    EXPECT_EQ(seq->getParts().size(), 1u);
}

TEST_F(ActionLanguageTest, NestedSequenceMovesWaitsAndRemoves) {
    auto parent = eng::Node::create();
    auto node = eng::Node::create();
    parent->addChild(node);
    // Blanks, tabs and both kinds of line break may stand around names, arguments and brackets.
    auto a = xmlLoader::load_action(" Sequence[ MoveBy[1, 10, 0],\n\tDelayTime[0.5],\r\nRemoveSelf[] ] ");
    ASSERT_TRUE(a);
    EXPECT_FLOAT_EQ(duration(a), 1.5f);
    a->startWithTarget(node.get());
    // A hundred steps of 0.01 reach 1 second, the end of the move, with the 0.5 second delay still
    // ahead of RemoveSelf.
    for (int i = 0; i < 100; ++i) a->step(0.01f);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_EQ(node->getParent(), parent.get());  // still waiting
    // The delay needs about 50 more steps; 60 leaves room for rounding, and the loop ends as soon
    // as the action is done.
    for (int i = 0; i < 60 && !a->isDone(); ++i) a->step(0.01f);
    EXPECT_EQ(node->getParent(), nullptr);
}

TEST_F(ActionLanguageTest, DeepNestingAndEffects) {
    auto node = eng::Node::create();
    auto a = xmlLoader::load_action(
        "Sequence[Spawn[MoveTo[1,100,200],Sequence[DelayTime[0.5],Hide[]]],Spawn[FadeTo[0.5,100],TintTo[0.5,255,0,0]],"
        "Show[],ScaleTo[0.5,2,3],RotateBy[0.5,90]]");
    ASSERT_TRUE(a);
    // The first Spawn lasts max(1, 0.5 + 0) = 1, the second 0.5, Show 0, and the last two 0.5
    // each, which makes 2.5.
    EXPECT_FLOAT_EQ(duration(a), 2.5f);
    // One second covers just the first Spawn, so the node has arrived and is hidden, while Show
    // comes only at 1.5 seconds.
    play(a.get(), node.get(), 1.0f);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 200, 1e-3);
    EXPECT_FALSE(node->isVisible());
    // This replays the whole sequence, and 3 seconds are enough for its 2.5. RotateBy is relative
    // and ends at 90 only because the first run stopped before reaching it.
    play(a.get(), node.get(), 3.0f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 100);
    EXPECT_EQ(node->getColor(), eng::Color3B({255, 0, 0}));
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
}

TEST_F(ActionLanguageTest, EaseShapesTheInnerAction) {
    auto node = eng::Node::create();
    auto a = xmlLoader::load_action("EaseIn[MoveBy[1,100,0],2]");
    ASSERT_TRUE(a);
    a->startWithTarget(node.get());
    // The first step counts its full dt, so this is the middle of the move, where the plain MoveBy
    // would stand at 50.
    a->step(0.5f);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3);  // 100 * 0.5^2
}

TEST_F(ActionLanguageTest, RandomRanges) {
    // Floats: between the two values whatever their order.
    std::srand(5);
    // Reseeding with the same number makes the loader draw this same r, so the exact result can be
    // computed here.
    const double r = std::rand();
    std::srand(5);
    // The lower end is 1 and the width 4, so an r of 1073741824, half of 2^31, would give 3. The
    // divisor fits a platform where RAND_MAX is 2^31 - 1.
    EXPECT_FLOAT_EQ(duration(xmlLoader::load_action("DelayTime[5..1]")), float(1 + 4 * r / 2147483648.0));
    for (int seed = 0; seed < 50; ++seed) {
        std::srand(unsigned(seed));
        float d = duration(xmlLoader::load_action("DelayTime[3..2]"));
        EXPECT_GE(d, 2.0f);
        EXPECT_LT(d, 3.0f);
    }
    // Integers: from a toward b, both ends reached.
    std::set<int> up, down;
    // Three hundred seeds for three possible values make it practically certain that each value
    // turns up.
    for (int seed = 0; seed < 300; ++seed) {
        std::srand(unsigned(seed));
        // The repeated delay lasts 1 second, so the duration equals the count drawn; adding 0.5
        // rounds it, as the cut to int would turn 2.9999 into 2.
        up.insert(int(duration(xmlLoader::load_action("Repeat[DelayTime[1],1..3]")) + 0.5f));
        down.insert(int(duration(xmlLoader::load_action("Repeat[DelayTime[1],4..2]")) + 0.5f));
    }
    // Comparing whole sets catches a value outside the range as well as one that never came.
    EXPECT_EQ(up, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(down, (std::set<int>{2, 3, 4}));
}

TEST_F(ActionLanguageTest, MacrosAreExpandedAfterWhitespaceIsDropped) {
    xmlLoader::macros::set("dur", "0.5");
    // The value names another macro, so ##blink## becomes Blink[##dur##, 2] and then Blink[0.5,
    // 2].
    xmlLoader::macros::set("blink", "Blink[##dur##, 2]");
    EXPECT_FLOAT_EQ(duration(xmlLoader::load_action("DelayTime[ ##dur## ]")), 0.5f);
    // Whitespace inside a macro's value stays: "2" reads as " 2" by atoi.
    auto a = xmlLoader::load_action("##blink##");
    ASSERT_TRUE(is<eng::Blink>(a));
    EXPECT_FLOAT_EQ(duration(a), 0.5f);
}

TEST_F(ActionLanguageTest, EnableAndDisableSetTheEnabledAttribute) {
    auto item = eng::MenuItem::create();
    auto off = xmlLoader::load_action("Disable[]");
    play(off.get(), item.get(), 0);
    EXPECT_FALSE(item->isEnabled());
    // The reverse of each of the two actions is the other one, whereas a clone keeps its kind.
    auto on = off->reverse();
    ASSERT_TRUE(is<ActionEnable>(on));
    play(on.get(), item.get(), 0);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(is<ActionDisable>(on->reverse()));
    EXPECT_TRUE(is<ActionEnable>(on->clone()));
}

// Adds six named frames to the shared cache, so animation descriptions can be resolved without
// picture files.
class AnimateTest : public ActionLanguageTest {
protected:
    void SetUp() override {
        ActionLanguageTest::SetUp();
        // Four by four pixels of four bytes each make the 64 bytes.
        texture_ = eng::Texture2D::createWithPixels(4, 4, std::vector<uint8_t>(64, 255));
        for (const char* name : {"run_01.png", "run_02.png", "run_03.png", "run_10.png", "units/a.png", "units/b.png"}) {
            // The frames all show the same area, so the tests tell them apart by object and not by
            // content.
            eng::SpriteFrameCache::getInstance().addSpriteFrame(
                eng::SpriteFrame::create(texture_, eng::Rect(0, 0, 4, 4)), name);
        }
    }
    void TearDown() override {
        // The cache outlives the test, and frames left in it could be found by later ones.
        eng::SpriteFrameCache::getInstance().removeSpriteFrames();
        ActionLanguageTest::TearDown();
    }
    // Lists the frames in playing order, or nothing if the action is no Animate. The pointers own
    // nothing, so they are good only while the cache or the action holds the frames.
    static std::vector<eng::SpriteFrame*> frames(const IntrusivePtr<eng::Action>& a) {
        std::vector<eng::SpriteFrame*> out;
        auto* animate = dynamic_cast<eng::Animate*>(a.get());
        if (!animate) return out;
        for (const auto& f : animate->getAnimation()->getFrames()) out.push_back(f.get());
        return out;
    }
    static eng::SpriteFrame* frame(const char* name) {
        return eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }
    IntrusivePtr<eng::Texture2D> texture_;
};

TEST_F(AnimateTest, IndexesArePaddedToTheWidestIndex) {
    // The number goes between "run_" and ".png". The widest index, 10, has two digits, so 1:3
    // becomes 01, 02 and 03.
    auto a = xmlLoader::load_action("Animate[2,indexes:[run_.png,1:3,10]]");
    ASSERT_TRUE(a);
    EXPECT_EQ(frames(a), (std::vector<eng::SpriteFrame*>{frame("run_01.png"), frame("run_02.png"),
                                                         frame("run_03.png"), frame("run_10.png")}));
    EXPECT_FLOAT_EQ(duration(a), 2);
    // The 2 seconds are for the whole animation, so four frames get 0.5 each.
    EXPECT_FLOAT_EQ(dynamic_cast<eng::Animate*>(a.get())->getAnimation()->getDelayPerUnit(), 0.5f);
    EXPECT_EQ(dynamic_cast<eng::Animate*>(a.get())->getAnimation()->getLoops(), 1u);

    // Ranges count down too.
    a = xmlLoader::load_action("Animate[1,indexes:[run_.png,03:01]]");
    // The width is that of the index as written: 03 has two characters, so 2 and 1 are padded to
    // match.
    EXPECT_EQ(frames(a), (std::vector<eng::SpriteFrame*>{frame("run_03.png"), frame("run_02.png"),
                                                         frame("run_01.png")}));
}

TEST_F(AnimateTest, FramesWithAFolderPrefix) {
    auto a = xmlLoader::load_action("Animate[1, folder:units/, frames:[a.png, b.png, a.png]]");
    // The folder is put before each name, and a frame may be listed more than once.
    EXPECT_EQ(frames(a), (std::vector<eng::SpriteFrame*>{frame("units/a.png"), frame("units/b.png"),
                                                         frame("units/a.png")}));
    // Inside a sequence, the frame list's commas stay with the animation.
    auto seq = eng::dynamicPointerCast<eng::Sequence>(
        xmlLoader::load_action("Sequence[Animate[1,frames:[run_01.png,run_02.png]],Hide[]]"));
    ASSERT_TRUE(seq);
    ASSERT_EQ(seq->getParts().size(), 2u);
    EXPECT_TRUE(dynamic_cast<eng::Animate*>(seq->getParts()[0].get()));
}

TEST_F(AnimateTest, AMissingFrameIsLoggedAndNothingIsBuilt) {
    LogCapture log;
    // Frames 01 to 03 exist, yet a single missing one gives up the whole animation.
    EXPECT_FALSE(xmlLoader::load_action("Animate[1,indexes:[run_.png,01:04]]"));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"cannot create animation. Path [run_04.png]."}));
    // Emptied so that the next comparison sees only the line of the second attempt.
    log.lines.clear();
    EXPECT_FALSE(xmlLoader::load_action("Animate[1,folder:units/,frames:[a.png,c.png]]"));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"cannot create animation. Path [units/c.png]."}));
}

}  // namespace
