// Progress timer geometry: bars with midpoint and change rate, radial sweeps.
#include <gtest/gtest.h>

#include "support/RecordingRenderer.h"
#include "engine/Director.h"
#include "engine/ProgressTimer.h"

using namespace eng;

namespace {

// An axis-aligned box in the sprite's own units, with (x0, y0) the lower-left corner and (x1, y1)
// the upper-right.
struct Bounds {
    float x0, y0, x1, y1;
};

// Starts from an inverted box, so the first vertex replaces all four sides. An empty list comes
// back still inverted and matches none of the expected bounds.
Bounds boundsOf(const std::vector<Vertex>& v) {
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (auto& p : v) {
        b.x0 = std::min(b.x0, p.pos.x);
        b.y0 = std::min(b.y0, p.pos.y);
        b.x1 = std::max(b.x1, p.pos.x);
        b.y1 = std::max(b.y1, p.pos.y);
    }
    return b;
}

// The sprite is twice as wide as it is high, so swapped axes would show up in the expected
// numbers.
struct ProgressTimerTest : ::testing::Test {
    void SetUp() override {
        Director::getInstance().reset();
        tex = solidTexture(100, 50, {255, 255, 255, 255});
        timer = ProgressTimer::create(Sprite::createWithTexture(tex.get()).get());
    }
    double drawnArea() {
        r.beginFrame({0, 0, 0, 1});
        timer->draw(r, AffineTransform::identity());
        r.endFrame();
        return r.area();
    }
    IntrusivePtr<Texture2D> tex;
    IntrusivePtr<ProgressTimer> timer;
    RecordingRenderer r;
};

TEST_F(ProgressTimerTest, BarGrowsFromTheMidpointAlongChangingAxes) {
    struct Case {
        Vec2 mid, rate;
        bool reverse;
        float percent;
        Bounds want;  // in the sprite's 100 x 50 content
    } cases[] = {
        {{0, 0.5f}, {1, 0}, false, 30, {0, 0, 30, 50}},     // from the left
        {{1, 0.5f}, {1, 0}, false, 30, {70, 0, 100, 50}},   // from the right
        {{0, 0.5f}, {1, 0}, true, 30, {70, 0, 100, 50}},    // reversed: from the right
        {{0.5f, 0}, {0, 1}, false, 40, {0, 0, 100, 20}},    // upwards
        {{0.5f, 0.5f}, {1, 0}, false, 50, {25, 0, 75, 50}}, // from the centre outwards
        {{0.9f, 0.5f}, {1, 0}, false, 40, {60, 0, 100, 50}},// pushed back inside at the edge
        {{0.5f, 0.5f}, {1, 1}, false, 50, {25, 12.5f, 75, 37.5f}},
        {{0, 0.5f}, {1, 0}, false, 100, {0, 0, 100, 50}},
    };
    timer->setType(ProgressTimer::Type::Bar);
    for (auto& c : cases) {
        // One timer serves all the cases, so each pass sets all four properties and nothing
        // carries over from the case before.
        timer->setMidpoint(c.mid);
        timer->setBarChangeRate(c.rate);
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(c.percent);
        // The expected bounds follow a span centred on the midpoint and then pushed back inside.
        // For midpoint 0.9 at 40 percent that is 70 to 110, moved to 60 to 100. An axis with rate
        // 0 keeps its full length, and rate (1, 1) at 50 percent halves both sides.
        Bounds b = boundsOf(timer->getLocalVertices());
        EXPECT_NEAR(b.x0, c.want.x0, 1e-3) << c.percent;
        EXPECT_NEAR(b.y0, c.want.y0, 1e-3) << c.percent;
        EXPECT_NEAR(b.x1, c.want.x1, 1e-3) << c.percent;
        EXPECT_NEAR(b.y1, c.want.y1, 1e-3) << c.percent;
    }
    // Texture coordinates follow the visible part.
    timer->setMidpoint({0, 0.5f});
    timer->setBarChangeRate({1, 0});
    timer->setReverseDirection(false);
    timer->setPercentage(30);
    float maxU = 0;
    for (auto& v : timer->getLocalVertices()) maxU = std::max(maxU, v.uv.x);
    // The bar ends at x = 30 of 100, so the largest u is 0.3.
    EXPECT_NEAR(maxU, 0.3f, 1e-5);
}

TEST_F(ProgressTimerTest, RadialSweepCoversItsShareOfTheSquare) {
    timer->setType(ProgressTimer::Type::Radial);
    // Around the centre, sweeps of 45 degree steps cover exact eighths.
    for (float p : {12.5f, 25.0f, 37.5f, 50.0f, 62.5f, 87.5f, 100.0f})
        for (bool reverse : {false, true}) {
            timer->setReverseDirection(reverse);
            timer->setPercentage(p);
            // The sweep is measured as if the sprite were square. At 12.5 percent its edge meets
            // the top-right corner, giving a triangle of 50 x 25 / 2 = 625, one eighth of 5000.
            EXPECT_NEAR(drawnArea(), 5000.0 * p / 100, 1e-2) << p << " reverse " << reverse;
        }
    timer->setPercentage(0);
    EXPECT_EQ(drawnArea(), 0);
    // Triangles of no size would also add up to an area of 0, so check that nothing was submitted.
    EXPECT_TRUE(r.batches.empty());
    timer->setPercentage(150);  // clamped
    EXPECT_EQ(timer->getPercentage(), 100);
}

TEST_F(ProgressTimerTest, RadialStartsAtTwelveAndTurnsClockwise) {
    timer->setType(ProgressTimer::Type::Radial);
    timer->setPercentage(25);
    Bounds b = boundsOf(timer->getLocalVertices());
    EXPECT_NEAR(b.x0, 50, 1e-3);  // the top-right quarter
    EXPECT_NEAR(b.y0, 25, 1e-3);
    timer->setReverseDirection(true);
    b = boundsOf(timer->getLocalVertices());
    EXPECT_NEAR(b.x1, 50, 1e-3);  // the top-left quarter
    EXPECT_NEAR(b.y0, 25, 1e-3);
    // From a corner a quarter turn fills the whole square.
    timer->setReverseDirection(false);
    // The percentage is still 25. Seen from the lower-left corner, the whole sprite lies between
    // twelve and three o'clock.
    timer->setMidpoint({0, 0});
    EXPECT_NEAR(drawnArea(), 5000, 1e-2);
}

TEST_F(ProgressTimerTest, WithoutASpriteDrawsNothing) {
    auto empty = ProgressTimer::create(nullptr);
    empty->setPercentage(50);
    EXPECT_TRUE(empty->getLocalVertices().empty());
    r.beginFrame({0, 0, 0, 1});
    empty->visit(r, AffineTransform::identity());
    r.endFrame();
    EXPECT_TRUE(r.batches.empty());
}

}  // namespace
