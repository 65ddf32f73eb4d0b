// Route helpers: segment distance, points on a route, circle offsets, lane
// text.
#include <gtest/gtest.h>

#include "battle/RouteGeometry.h"
#include "battle/RouteSubType.h"

namespace {

Route lane(std::initializer_list<eng::Vec2> points) {
    Route r;
    for (const eng::Vec2& p : points) r.emplace_back(p);
    return r;
}

TEST(RouteGeometry, SegmentDistanceIsOnlyDefinedBetweenTheEnds) {
    const eng::Vec2 a(0, 0), b(100, 0);
    EXPECT_FLOAT_EQ(distanse_pointToLineSegment(a, b, {50, 10}), 10);
    EXPECT_FLOAT_EQ(distanse_pointToLineSegment(a, b, {0, -7}), 7);
    // Beyond either end nothing is near, even one point past the end.
    EXPECT_EQ(distanse_pointToLineSegment(a, b, {101, 0}), 1e37f);
    EXPECT_EQ(distanse_pointToLineSegment(a, b, {-1, 0}), 1e37f);
    // A segment without length has no foot of the perpendicular.
    EXPECT_EQ(distanse_pointToLineSegment(a, a, {0, 0}), 1e37f);
}

TEST(RouteGeometry, PointOnRouteUsesTheMainLaneOfTheLayer) {
    std::vector<TripleRoute> routes(2);
    routes[0].layer = UnitLayer::earth;
    routes[0].main = lane({{0, 100}, {200, 100}, {200, 300}});
    routes[0].left = lane({{0, 500}, {200, 500}});
    routes[1].layer = UnitLayer::sky;
    routes[1].main = lane({{0, 600}, {400, 600}});

    float d = -1;
    EXPECT_TRUE(checkPointOnRoute(routes, {100, 110}, 70, UnitLayer::earth, &d));
    EXPECT_FLOAT_EQ(d, 10);
    // The left lane does not count, and a sky route is not an earth route.
    EXPECT_FALSE(checkPointOnRoute(routes, {100, 500}, 70, UnitLayer::earth));
    EXPECT_FALSE(checkPointOnRoute(routes, {100, 610}, 70, UnitLayer::earth));
    EXPECT_TRUE(checkPointOnRoute(routes, {100, 610}, 70, UnitLayer::any));
    // Past the last point of the lane: not on the route, however close.
    EXPECT_FALSE(checkPointOnRoute(routes, {200, 305}, 70, UnitLayer::earth));
    // No route of the layer leaves the distance alone.
    float untouched = 5;
    EXPECT_FALSE(checkPointOnRoute(routes, {0, 0}, 70, UnitLayer::sea, &untouched));
    EXPECT_EQ(untouched, 5);
    // A lane of one point is never near.
    TripleRoute single;
    single.main = lane({{10, 10}});
    EXPECT_FALSE(checkPointOnRoute({10, 10}, single, 70, &d));
    EXPECT_EQ(d, 2e36f);
}

TEST(RouteGeometry, CircleOffsets) {
    std::vector<eng::Vec2> out{{1, 1}};
    computePointsByRadius(out, 10, 4, 90);
    ASSERT_EQ(out.size(), 4u);
    const eng::Vec2 expected[] = {{0, 10}, {-10, 0}, {0, -10}, {10, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(out[i].x, expected[i].x, 1e-4);
        EXPECT_NEAR(out[i].y, expected[i].y, 1e-4);
    }
    computePointsByRadius(out, 10, 0, 0);
    EXPECT_TRUE(out.empty());
}

TEST(RouteGeometry, SubTypeText) {
    EXPECT_EQ(strToRouteSubType("main"), RouteSubType::main);
    EXPECT_EQ(strToRouteSubType("left"), RouteSubType::left);
    EXPECT_EQ(strToRouteSubType("right"), RouteSubType::right);
    EXPECT_EQ(strToRouteSubType("random"), RouteSubType::random);
    EXPECT_EQ(strToRouteSubType("-1"), RouteSubType::random);
    EXPECT_EQ(strToRouteSubType("1"), RouteSubType::random);
    EXPECT_EQ(strToRouteSubType(""), RouteSubType::random);
}

}  // namespace
