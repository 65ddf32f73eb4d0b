// The mover: allowed angles, route walking, triggers and callbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>

#include "battle/Direction.h"
#include "battle/Mover.h"

namespace {

Mover moverWith(std::vector<uint32_t> angles, float threshold) {
    Mover m;
    m.setAllowAngles(angles);
    m.setAngleThresold(threshold);
    return m;
}

TEST(MoverTest, DirectionsAreDegreesDownTheScreenPositive) {
    EXPECT_FLOAT_EQ(getDirectionByVector({1, 0}), 0);
    EXPECT_FLOAT_EQ(getDirectionByVector({0, -1}), 90);
    EXPECT_FLOAT_EQ(getDirectionByVector({0, 1}), -90);
    EXPECT_FLOAT_EQ(std::abs(getDirectionByVector({-1, 0})), 180);
    EXPECT_FLOAT_EQ(getDirectionByVector({1, -1}), 45);
}

TEST(MoverTest, AllowedAngleForDirections) {
    const Mover four = moverWith({0, 90, 180, 270}, 45);
    struct Case {
        eng::Vec2 direction;
        uint32_t angle;
    };
    const Case cases[] = {
        {{0, 1}, 270},    // straight up
        {{0, -1}, 90},    // straight down
        {{1, 0.1f}, 0},   // just above the right: the sector around 0 wraps
        {{1, -0.1f}, 0},  // just below the right
        {{-1, 0}, 180},
        {{1, -1}, 0},     // exactly 45: on a boundary, no sector holds it
        {{-1, -1}, 0},    // exactly 135
    };
    for (const Case& c : cases)
        EXPECT_EQ(four.directionToAllowedAngle(c.direction), c.angle) << c.direction.x << "," << c.direction.y;

    EXPECT_EQ(moverWith({90}, 0).directionToAllowedAngle({1, 0}), 90u) << "a single angle fits every heading";
    EXPECT_EQ(moverWith({}, 45).directionToAllowedAngle({0, 1}), 0u);
    EXPECT_EQ(moverWith({0, 180}, 0).directionToAllowedAngle({-1, 0}), 0u) << "threshold 0 matches nothing";
    EXPECT_EQ(moverWith({45, 135, 225, 315}, 45).directionToAllowedAngle({1, 1}), 315u);
}

TEST(MoverTest, LoadAppendsAnglesAndReadsThreshold) {
    pugi::xml_document doc;
    doc.load_string(R"(<mover><params><allowangles value="0,90"/><thresold value="30.5"/></params></mover>)");
    Mover m = moverWith({270}, 0);
    m.load(doc.document_element());
    EXPECT_EQ(m.getAllowAngles(), (std::vector<uint32_t>{270, 0, 90}));
    EXPECT_FLOAT_EQ(m.getAngleThresold(), 30.5f);
}

TEST(MoverTest, WalksAtFullSpeedSidewaysAndHalfSpeedVertically) {
    std::srand(1);
    Mover right = moverWith({0, 90, 180, 270}, 45);
    right.setVelocity(100);
    right.setRoute({RoutePoint({0, 0}), RoutePoint({1000, 0})});
    const eng::Vec2 start = right.getPosition();
    right.update(0.5f);
    const float sideways = right.getPosition().distance(start);

    Mover down = moverWith({0, 90, 180, 270}, 45);
    down.setVelocity(100);
    down.setRoute({RoutePoint({0, 1000}), RoutePoint({0, 0})});
    const eng::Vec2 top = down.getPosition();
    down.update(0.5f);
    const float vertical = down.getPosition().distance(top);

    EXPECT_NEAR(sideways, 50, 0.2);
    EXPECT_NEAR(vertical, 25, 0.2);
    EXPECT_EQ(down.getCurrentAngle(), 90u);
}

TEST(MoverTest, RoutePointsAreJitteredByAtMostTwo) {
    std::srand(3);
    Mover m;
    m.setRoute({RoutePoint({100, 100}), RoutePoint({200, 100})});
    const eng::Vec2 p = m.getPosition();
    EXPECT_LE(std::abs(p.x - 100), 2);
    EXPECT_LE(std::abs(p.y - 100), 2);
    EXPECT_FALSE(p == eng::Vec2(100, 100));
}

TEST(MoverTest, OnePointRouteHeadsRightAndEndsOnReachingIt) {
    Mover m = moverWith({0, 180}, 90);
    m.setVelocity(100);
    int finished = 0;
    std::vector<eng::Vec2> positions;
    m.setOnFinish([&] { ++finished; });
    m.setLocation({-500, 0});
    m.setOnChangePosition([&](const eng::Vec2& p) { positions.push_back(p); });
    m.setCurrentAngle(180);
    m.setRoute({RoutePoint({0, 0})});
    EXPECT_EQ(positions.size(), 1u) << "setRoute jumps to the point";
    EXPECT_EQ(m.getCurrentAngle(), 0u) << "the jump to the right re-picks 0";
    EXPECT_EQ(m.getRoute().size(), 1u);
    m.update(0.1f);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(m.getRoute().empty());
    m.update(0.1f);
    EXPECT_EQ(finished, 1) << "an idle mover does nothing";
}

TEST(MoverTest, OnePointRouteWhereTheMoverStandsKeepsTheInitialHeading) {
    Mover m = moverWith({0, 180}, 90);
    m.setCurrentAngle(180);
    // Stand exactly where the jittered point will be: seed, read, seed again.
    std::srand(5);
    m.setRoute({RoutePoint({10, 10})});
    const eng::Vec2 there = m.getPosition();
    m.setCurrentAngle(180);
    std::srand(5);
    m.setRoute({RoutePoint({10, 10})});
    EXPECT_EQ(m.getPosition(), there);
    EXPECT_EQ(m.getCurrentAngle(), 0u) << "heading (1, 0)";
}

TEST(MoverTest, TriggerFiresWhileInRadiusUpToItsCount) {
    Mover m;
    m.setVelocity(10);
    RoutePoint gate({100, 0});
    gate.trigger = 2;
    gate.radius = 50;
    gate.message = "event:roar";
    std::vector<std::string> heard;
    m.setTrigerNotifier([&](const std::string& text) { heard.push_back(text); });
    m.setRoute({RoutePoint({60, 0}), gate, RoutePoint({1000, 0})});
    for (int frame = 0; frame < 20; ++frame) m.update(0.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"event:roar", "event:roar"}));
}

TEST(MoverTest, ZeroVelocityDropsOnlyPointsAtDistanceZero) {
    Mover m;
    m.setRoute({RoutePoint({0, 0}), RoutePoint({100, 0})});
    const eng::Vec2 p = m.getPosition();
    m.update(1);
    EXPECT_EQ(m.getRoute().size(), 1u);
    EXPECT_EQ(m.getPosition(), p);
}

TEST(MoverTest, EmptyRouteEndsAtOnce) {
    Mover m;
    int finished = 0;
    m.setOnFinish([&] { ++finished; });
    m.setRoute({});
    EXPECT_EQ(finished, 1);
}

TEST(MoverTest, RandomAngleIsOneOfTheAllowed) {
    EXPECT_FLOAT_EQ(Mover().getRandomAngle(), 0);
    const Mover m = moverWith({45, 135}, 10);
    for (int i = 0; i < 10; ++i) {
        const float a = m.getRandomAngle();
        EXPECT_TRUE(a == 45 || a == 135);
    }
}

}  // namespace
