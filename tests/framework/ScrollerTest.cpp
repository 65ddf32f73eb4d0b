// Scroller: the scale and position kept covering the view, zoom about a
// point, one-finger pans, two-finger pinches, the moved flag and the wheel.
#include "WidgetTestSupport.h"

#include "framework/Scroller.h"

namespace {

class ScrollerTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        scroller = Scroller::create();
        ASSERT_TRUE(scroller);
        scroller->setVisibled(eng::Size(1024, 768));
        scroller->setContent(eng::Size(2048, 1536));
    }

    // The node takes the view at its next frame.
    void show() {
        scene->addChild(scroller);
        frames(1);
    }
    void expectInRange() const {
        const eng::Vec2 p = scroller->getScrollPosition();
        const float s = scroller->getScrollScale();
        EXPECT_LE(p.x, 0);
        EXPECT_LE(p.y, 0);
        EXPECT_GE(p.x, 1024 - 2048 * s - 1e-3f);
        EXPECT_GE(p.y, 768 - 1536 * s - 1e-3f);
    }

    eng::IntrusivePtr<Scroller> scroller;
};

TEST_F(ScrollerTest, TheScaleKeepsTheContentCoveringTheView) {
    EXPECT_FLOAT_EQ(scroller->fitScale(0.1f), 0.5f);
    EXPECT_FLOAT_EQ(scroller->fitScale(5), 2.0f);
    EXPECT_FLOAT_EQ(scroller->fitScale(1.3f), 1.3f);
    scroller->setMaxScale(3);
    EXPECT_FLOAT_EQ(scroller->fitScale(5), 3.0f);
    // A narrower content needs a larger covering scale.
    scroller->setContent(eng::Size(512, 1536));
    EXPECT_FLOAT_EQ(scroller->fitScale(0.1f), 2.0f);

    scroller->setContent(eng::Size(2048, 1536));
    scroller->setScroll(0.1f, eng::Vec2());
    EXPECT_FLOAT_EQ(scroller->getScrollScale(), 0.5f);
    scroller->setScroll(5, eng::Vec2());
    EXPECT_FLOAT_EQ(scroller->getScrollScale(), 3.0f);
}

TEST_F(ScrollerTest, PositionsStayInsideTheRange) {
    show();  // node scale 1: x in [-1024, 0], y in [-768, 0]
    struct Case {
        eng::Vec2 in, out;
    };
    const Case cases[] = {{{10, 10}, {0, 0}}, {{-5000, -5000}, {-1024, -768}}, {{-300, -200}, {-300, -200}}};
    for (const Case& c : cases) EXPECT_EQ(scroller->fitPosition(c.in), c.out);
}

TEST_F(ScrollerTest, ZoomAboutAPointKeepsThatPointStill) {
    show();
    scroller->setScrollPosition(eng::Vec2(-400, -300));
    // The content point under (512, 384) stays under it.
    const eng::Vec2 p(512, 384);
    const eng::Vec2 contentPoint = (p - scroller->getScrollPosition()) / scroller->getScrollScale();
    scroller->setScroll(1.5f, p);
    EXPECT_FLOAT_EQ(scroller->getScrollScale(), 1.5f);
    const eng::Vec2 after = scroller->getScrollPosition() + contentPoint * 1.5f;
    EXPECT_NEAR(after.x, p.x, 1e-3);
    EXPECT_NEAR(after.y, p.y, 1e-3);
    expectInRange();
    // Zooming out at a corner is clamped back into range.
    scroller->setScroll(0.5f, eng::Vec2(0, 0));
    EXPECT_EQ(scroller->getScrollPosition(), eng::Vec2(0, 0));
    frames(1);
    EXPECT_FLOAT_EQ(scroller->getScale(), 0.5f);
    EXPECT_EQ(scroller->getPosition(), eng::Vec2(0, 0));
}

TEST_F(ScrollerTest, APanMovesTheViewAndBecomesAScrollAfter50Points) {
    show();
    scroller->setScrollPosition(eng::Vec2(-500, -300));
    auto finger = eng::Touch::create(1, eng::Vec2(600, 400));
    EXPECT_FALSE(scroller->touchesBegan({finger.get()}));
    EXPECT_EQ(scroller->getTouchState(), 1);
    finger->moveTo(eng::Vec2(630, 420));
    EXPECT_FALSE(scroller->touchesMoved({finger.get()}));
    EXPECT_EQ(scroller->getScrollPosition(), eng::Vec2(-470, -280));
    finger->moveTo(eng::Vec2(650, 440));  // 64 points from the start of the gesture
    EXPECT_TRUE(scroller->touchesMoved({finger.get()}));
    // Far past the edge: held at the range.
    finger->moveTo(eng::Vec2(5000, 5000));
    scroller->touchesMoved({finger.get()});
    EXPECT_EQ(scroller->getScrollPosition(), eng::Vec2(0, 0));
    EXPECT_TRUE(scroller->touchesEnded({finger.get()}));
    EXPECT_EQ(scroller->getTouchState(), 0);
    frames(1);
    EXPECT_EQ(scroller->getPosition(), eng::Vec2(0, 0));

    // The next gesture starts unmoved.
    auto tap = eng::Touch::create(2, eng::Vec2(100, 100));
    EXPECT_FALSE(scroller->touchesBegan({tap.get()}));
    EXPECT_FALSE(scroller->touchesEnded({tap.get()}));
}

TEST_F(ScrollerTest, APinchZoomsAboutTheMiddleOfTheFingers) {
    show();
    scroller->setScrollPosition(eng::Vec2(-500, -300));
    auto a = eng::Touch::create(1, eng::Vec2(400, 400)), b = eng::Touch::create(2, eng::Vec2(600, 400));
    scroller->touchesBegan({a.get()});
    scroller->touchesBegan({b.get()});
    EXPECT_EQ(scroller->getTouchState(), 2);
    // Fingers 200 apart, then 240: scale 1.2 -- and 40 points is still a tap.
    a->moveTo(eng::Vec2(380, 400));
    b->moveTo(eng::Vec2(620, 400));
    EXPECT_FALSE(scroller->touchesMoved({a.get(), b.get()}));
    EXPECT_NEAR(scroller->getScrollScale(), 1.2f, 1e-5);
    // The middle (500, 400) stays over the same content point.
    EXPECT_NEAR(scroller->getScrollPosition().x, 500 + (-500 - 500) * 1.2f, 1e-3);
    EXPECT_NEAR(scroller->getScrollPosition().y, 400 + (-300 - 400) * 1.2f, 1e-3);
    expectInRange();
    // 300 apart: 100 points from the start, a zoom.
    a->moveTo(eng::Vec2(350, 400));
    b->moveTo(eng::Vec2(650, 400));
    EXPECT_TRUE(scroller->touchesMoved({a.get(), b.get()}));
    EXPECT_NEAR(scroller->getScrollScale(), 1.5f, 1e-5);
    // Spread far apart: held at the maximum.
    a->moveTo(eng::Vec2(0, 400));
    b->moveTo(eng::Vec2(1000, 400));
    scroller->touchesMoved({a.get(), b.get()});
    EXPECT_FLOAT_EQ(scroller->getScrollScale(), 2.0f);
    expectInRange();

    // Lifting one finger leaves a pan with the other.
    scroller->touchesEnded({a.get()});
    EXPECT_EQ(scroller->getTouchState(), 1);
    const eng::Vec2 before = scroller->getScrollPosition();
    b->moveTo(eng::Vec2(990, 390));
    scroller->touchesMoved({b.get()});
    EXPECT_EQ(scroller->getScrollPosition(), before + eng::Vec2(-10, -10));
    scroller->touchesEnded({b.get()});
    EXPECT_EQ(scroller->getTouchState(), 0);
}

TEST_F(ScrollerTest, ASmallPinchIsATap) {
    show();
    auto a = eng::Touch::create(1, eng::Vec2(400, 400)), b = eng::Touch::create(2, eng::Vec2(600, 400));
    scroller->touchesBegan({a.get(), b.get()});
    EXPECT_EQ(scroller->getTouchState(), 2);
    a->moveTo(eng::Vec2(375, 400));
    b->moveTo(eng::Vec2(625, 400));  // 50 points wider: not more than 50
    EXPECT_FALSE(scroller->touchesMoved({a.get(), b.get()}));
    // A touch that is neither finger changes nothing; a cancel ends all.
    auto other = eng::Touch::create(7, eng::Vec2());
    scroller->touchesEnded({other.get()});
    EXPECT_EQ(scroller->getTouchState(), 2);
    scroller->touchesCancelled({});
    EXPECT_EQ(scroller->getTouchState(), 0);
    EXPECT_FALSE(scroller->touchesMoved({a.get()}));
}

TEST_F(ScrollerTest, EnteringTheStageClampsAStoredView) {
    scroller->setScrollPosition(eng::Vec2(-5000, 100));
    show();
    EXPECT_EQ(scroller->getScrollPosition(), eng::Vec2(-1024, 0));
    EXPECT_EQ(scroller->getPosition(), eng::Vec2(-1024, 0));
}

TEST_F(ScrollerTest, TheWheelZoomsAboutThePointer) {
    show();
    scroller->setScrollPosition(eng::Vec2(-400, -300));
    auto& dispatcher = eng::Director::getInstance().getEventDispatcher();
    // Rolled toward the player (positive): 0.2 larger per step.
    dispatcher.dispatchMouseScroll(0, 1, eng::Vec2(600, 200));
    EXPECT_NEAR(scroller->getScrollScale(), 1.2f, 1e-5);
    EXPECT_NEAR(scroller->getScrollPosition().x, 600 + (-400 - 600) * 1.2f, 1e-3);
    EXPECT_NEAR(scroller->getScrollPosition().y, 200 + (-300 - 200) * 1.2f, 1e-3);
    frames(1);
    dispatcher.dispatchMouseScroll(0, -5, eng::Vec2(512, 384));
    EXPECT_FLOAT_EQ(scroller->getScrollScale(), 0.5f);
    expectInRange();
}

TEST_F(ScrollerTest, AResizedViewKeepsItsCentreAndItsZoomWithinTheLimits) {
    // Zoomed in, looking at content point (1000, 700) in the view's centre.
    scroller->setScroll(1.0f, eng::Vec2());
    scroller->setScrollPosition(eng::Vec2(512 - 1000, 384 - 700));
    show();
    scroller->resizeView(eng::Size(1536, 768));
    EXPECT_EQ(scroller->getContentSize(), eng::Size(1536, 768));
    EXPECT_FLOAT_EQ(scroller->getScrollScale(), 1.0f);
    EXPECT_EQ(scroller->getScrollPosition(), eng::Vec2(768 - 1000, 384 - 700));
    EXPECT_EQ(scroller->getPosition(), scroller->getScrollPosition());  // shown at once

    // A view wider than the content at that scale: raised to cover it, and
    // the centre gives way to the limits.
    scroller->resizeView(eng::Size(3072, 768));
    EXPECT_FLOAT_EQ(scroller->getScrollScale(), 1.5f);
    EXPECT_EQ(scroller->getScrollPosition().x, 0);
    EXPECT_GE(scroller->getScrollPosition().y, 768 - 1536 * 1.5f);
}

TEST_F(ScrollerTest, AViewZoomedOutStaysZoomedOutWhenTheScreenNarrows) {
    scroller->setScroll(0.1f, eng::Vec2());
    show();
    ASSERT_FLOAT_EQ(scroller->getScrollScale(), 0.5f);
    // The design size changes under a view that filled the old screen.
    eng::Director::getInstance().setDesignResolutionSize(1536, 768, eng::ResolutionPolicy::ShowAll);
    EXPECT_FLOAT_EQ(scroller->getScrollScale(), 0.75f);
    eng::Director::getInstance().setDesignResolutionSize(1024, 768, eng::ResolutionPolicy::ShowAll);
    EXPECT_FLOAT_EQ(scroller->getScrollScale(), 0.5f);
    expectInRange();
}

}  // namespace

