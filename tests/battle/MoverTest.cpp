// The mover: allowed angles, route walking, triggers and callbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>
#include <random>
#include <string>
#include <vector>

#include "battle/BattleRandom.h"
#include "battle/Direction.h"
#include "battle/Mover.h"

namespace {

// Builds a mover that has its angles and threshold but no route yet. The threshold is how far a
// heading may lie from an allowed angle and still match it, so four angles 90 apart with 45 cover
// the circle except for the boundaries.
Mover moverWith(std::vector<uint32_t> angles, float threshold) {
    Mover m;
    m.setAllowAngles(angles);
    m.setAngleThresold(threshold);
    return m;
}

// World y grows upwards while the angle grows clockwise from the right, so a heading of (0, -1)
// gives 90 and (0, 1) gives -90. Straight left is compared by absolute value because 180 and -180
// are the same heading.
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
    // Negative directions have to wrap before they are matched: (0, 1) is -90 and must find 270,
    // and (1, 0.1) is about -5.7 and must still find 0. The match is strict, so 135 lies 45 from
    // both 90 and 180, fits neither and yields 0, not a neighbour.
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
    // The heading is exactly 180 and 180 is allowed, yet a difference of 0 is not below a
    // threshold of 0.
    EXPECT_EQ(moverWith({0, 180}, 0).directionToAllowedAngle({-1, 0}), 0u) << "threshold 0 matches nothing";
    EXPECT_EQ(moverWith({45, 135, 225, 315}, 45).directionToAllowedAngle({1, 1}), 315u);
}

// The 270 set beforehand stays in front of the loaded 0 and 90, while the threshold is replaced.
// Loading into a mover that already has angles therefore widens its choice.
TEST(MoverTest, LoadAppendsAnglesAndReadsThreshold) {
    pugi::xml_document doc;
    doc.load_string(R"(<mover><params><allowangles value="0,90"/><thresold value="30.5"/></params></mover>)");
    Mover m = moverWith({270}, 0);
    m.load(doc.document_element());
    EXPECT_EQ(m.getAllowAngles(), (std::vector<uint32_t>{270, 0, 90}));
    EXPECT_FLOAT_EQ(m.getAngleThresold(), 30.5f);
}

// Speed is scaled by (|x| + 1) / 2 of the unit heading: 100 * 0.5 s gives 50 sideways and 25
// vertically. Jitter can tilt the 1000 long lane by about 0.004, which adds roughly 0.1 to the
// vertical walk, hence the tolerance of 0.2.
TEST(MoverTest, WalksAtFullSpeedSidewaysAndHalfSpeedVertically) {
    std::srand(1);
    Mover right = moverWith({0, 90, 180, 270}, 45);
    right.setVelocity(100);
    right.setRoute({RoutePoint({0, 0}), RoutePoint({1000, 0})});
    // Read after setRoute, which has already put the mover on the jittered first point.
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
    // Shows that the jitter was applied at all; with the fixed seed the outcome does not vary
    // between runs.
    EXPECT_FALSE(p == eng::Vec2(100, 100));
}

TEST(MoverTest, OnePointRouteHeadsRightAndEndsOnReachingIt) {
    Mover m = moverWith({0, 180}, 90);
    m.setVelocity(100);
    int finished = 0;
    std::vector<eng::Vec2> positions;
    m.setOnFinish([&] { ++finished; });
    m.setLocation({-500, 0});
    // Registered after setLocation, so that the list holds just the jump made by setRoute.
    m.setOnChangePosition([&](const eng::Vec2& p) { positions.push_back(p); });
    m.setCurrentAngle(180);
    m.setRoute({RoutePoint({0, 0})});
    EXPECT_EQ(positions.size(), 1u) << "setRoute jumps to the point";
    EXPECT_EQ(m.getCurrentAngle(), 0u) << "the jump to the right re-picks 0";
    EXPECT_EQ(m.getPointsLeft(), 1u);
    // The mover already stands on its only point: distance 0 is less than the step of 10, so the
    // point is dropped and the route ends in this first frame.
    m.update(0.1f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(m.getPointsLeft(), 0u);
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
    // The first setRoute already left the angle at 0; without turning back to 180 the last check
    // would prove nothing. The second jump has length zero and picks no angle, so the 0 can come
    // only from the initial heading.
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
    // The walk starts about 40 from the gate, inside its radius of 50, and covers only about 20 in
    // the 20 frames. The gate stays in range throughout, so it is the count of 2 that silences it.
    m.setRoute({RoutePoint({60, 0}), gate, RoutePoint({1000, 0})});
    for (int frame = 0; frame < 20; ++frame) m.update(0.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"event:roar", "event:roar"}));
}

TEST(MoverTest, ZeroVelocityDropsOnlyPointsAtDistanceZero) {
    Mover m;
    m.setRoute({RoutePoint({0, 0}), RoutePoint({100, 0})});
    const eng::Vec2 p = m.getPosition();
    // The step is 0. For the first point 0 / 0 is NaN, which fails the "far enough" test, so the
    // point is dropped; for the second, 100 / 0 is infinite and the walk stops there.
    m.update(1);
    EXPECT_EQ(m.getPointsLeft(), 1u);
    EXPECT_EQ(m.getPosition(), p);
}

TEST(MoverTest, EmptyRouteEndsAtOnce) {
    Mover m;
    int finished = 0;
    m.setOnFinish([&] { ++finished; });
    // The end is reported from inside setRoute, without an update, so the callback has to be set
    // before the route.
    m.setRoute({});
    EXPECT_EQ(finished, 1);
}

// The walk as its rules read, kept as the reference for the mover: the
// walker's own copy of the lane, each reached point erased from its front.
// Quadratic on long routes, plain to check.
class ReferenceWalk {
public:
    // Keeps a reference to the mover, which must outlive this object, and asks it only to turn
    // headings into allowed angles. Position, route and counters are the reference's own.
    explicit ReferenceWalk(const Mover& angles) : angles_(angles) {}
    void setRoute(const Route& points) {
        route_ = points;
        for (RoutePoint& point : route_) {
            // Two statements fix the order of the draws, x before y. As arguments of one call they
            // could be evaluated in either order, and the jitter would no longer match the mover's
            // under the same seed.
            const float rx = randomSigned();
            const float ry = randomSigned();
            point.position += eng::Vec2(rx * 2, ry * 2);
        }
        if (route_.empty()) {
            ++finished;
            return;
        }
        eng::Vec2 heading(1, 0);
        if (route_.size() > 1) heading = (route_[1].getDynamic() - route_[0].getDynamic()).normalized();
        // Chosen before the jump: moveTo overrides it when the walker really changes place, so
        // this heading survives only if the walker already stands on the first point.
        angle = angles_.directionToAllowedAngle(heading);
        moveTo(route_[0].getDynamic());
    }
    void update(float dt) {
        if (route_.empty()) return;
        const float step = velocity * dt;
        eng::Vec2 d;
        while (!route_.empty()) {
            RoutePoint& point = route_.front();
            d = point.getDynamic() - position;
            const float distance = d.length();
            // Checked before the point can be dropped, so a point passed within one frame still
            // fires. A negative count never reaches 0 by counting down and fires in every frame
            // within the radius.
            if (point.trigger != 0 && distance <= point.radius) {
                --point.trigger;
                heard.push_back(point.message);
            }
            // Points nearer than one step are dropped and the next is measured from the same
            // position, so a long frame can pass several. Keep the division: with a step of 0 it
            // drops a point at distance 0, which distance >= step would not.
            if (distance / step >= 1) break;
            route_.erase(route_.begin());
        }
        // d still points to the last point examined, even if that one was just dropped. The final
        // move is thus a whole step and can overshoot: sideways with 3 left and a step of 10, the
        // walker ends 7 beyond.
        d = d.normalized();
        const float k = (std::fabs(d.x) + 1) / 2;
        moveTo(position + d * (step * k));
        if (route_.empty()) ++finished;
    }
    size_t pointsLeft() const { return route_.size(); }
    const Route& route() const { return route_; }

    eng::Vec2 position;
    float velocity = 0;
    uint32_t angle = 0;
    std::vector<std::string> heard;
    int finished = 0;

private:
    void moveTo(const eng::Vec2& p) {
        const eng::Vec2 d = p - position;
        position = p;
        // A move of length zero has no direction, so the angle stays as it was.
        if (!(d == eng::Vec2())) angle = angles_.directionToAllowedAngle(d);
    }
    const Mover& angles_;
    Route route_;
};

// What dynamic points follow in the comparison: a point that moves every
// frame, there in some frames and gone (making the points static) in others.
eng::Vec2 gFollowed;
// At namespace scope because the route points keep the address of gFollowed and the refresher
// takes nothing but the point.
bool gFollowedThere = false;
void followTestPoint(RoutePoint& point) {
    if (gFollowedThere) point.setDynamicPoint(&gFollowed);
    else point.setDynamic(false);
}

// The mover, which shares lanes and keeps an index, walks exactly as the
// reference does: the same positions, angles, triggers and ends, frame by
// frame, on random routes with triggers and dynamic points.
TEST(MoverTest, WalksExactlyAsTheReferenceWalk) {
    const RoutePoint::Refresher oldRefresher = RoutePoint::getRefresher();
    RoutePoint::setRefresher(followTestPoint);
    // Routes come from this generator and jitter from std::rand, so building a route does not
    // disturb the seeded jitter.
    std::mt19937 rng(99);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    int triggers = 0;
    for (int walk = 0; walk < 200; ++walk) {
        Route route;
        // From 0 to 39 points, so empty and one-point routes occur too.
        const int points = int(rng() % 40);
        eng::Vec2 p(uni(0, 500), uni(0, 500));
        for (int i = 0; i < points; ++i) {
            // About one step in five is zero, which puts two points on the same spot before
            // jitter.
            p += eng::Vec2(uni(-30, 60), uni(-40, 40)) * (rng() % 5 == 0 ? 0.f : 1.f);
            RoutePoint point(p);
            if (rng() % 4 == 0) {
                // Gives -1 to 2: unlimited, spent, once and twice.
                point.trigger = int(rng() % 4) - 1;
                point.radius = uni(0, 40);
                point.message = "event:p" + std::to_string(i);
            }
            point.setDynamic(rng() % 10 == 0);
            route.push_back(point);
        }
        Mover mover = moverWith({0, 90, 180, 270}, 45);
        ReferenceWalk reference(mover);
        const float velocity = rng() % 8 == 0 ? 0.f : uni(10, 400);
        mover.setVelocity(velocity);
        reference.velocity = velocity;
        std::vector<std::string> heard;
        int finished = 0;
        mover.setTrigerNotifier([&](const std::string& m) { heard.push_back(m); });
        mover.setOnFinish([&] { ++finished; });
        gFollowed = eng::Vec2(uni(0, 500), uni(0, 500));
        gFollowedThere = rng() % 2 == 0;
        const unsigned seed = rng();
        std::srand(seed);
        mover.setRoute(route);
        // Seeded again so that the reference draws the same jitter as the mover did.
        std::srand(seed);
        reference.setRoute(route);
        for (int frame = 0; frame < 300; ++frame) {
            // Compared before the update, so frame 0 checks what setRoute alone left behind.
            ASSERT_EQ(mover.getPosition(), reference.position) << "walk " << walk << " frame " << frame;
            ASSERT_EQ(mover.getCurrentAngle(), reference.angle) << "walk " << walk << " frame " << frame;
            ASSERT_EQ(mover.getPointsLeft(), reference.pointsLeft()) << "walk " << walk << " frame " << frame;
            if (frame % 10 == 0) {
                // Only the points still ahead, with jitter and remaining trigger counts, must come
                // back, though the mover skips by index where the reference erases.
                const Route ahead = mover.getRoute();
                ASSERT_EQ(ahead.size(), reference.route().size());
                for (size_t i = 0; i < ahead.size(); ++i) {
                    const RoutePoint &a = ahead[i], &b = reference.route()[i];
                    ASSERT_TRUE(a.position == b.position && a.trigger == b.trigger && a.radius == b.radius &&
                                a.message == b.message && a.isDynamic() == b.isDynamic())
                        << "walk " << walk << " frame " << frame << " point " << i;
                }
            }
            ASSERT_EQ(finished, reference.finished) << "walk " << walk << " frame " << frame;
            // The followed point moves between frames, never between the two updates, so both
            // walkers chase the same place.
            gFollowed += eng::Vec2(uni(-5, 5), uni(-5, 5));
            if (rng() % 30 == 0) gFollowedThere = !gFollowedThere;
            const float dt = uni(0.005f, 0.1f);
            mover.update(dt);
            reference.update(dt);
        }
        EXPECT_EQ(heard, reference.heard) << "walk " << walk;
        triggers += int(heard.size());
    }
    RoutePoint::setRefresher(oldRefresher);
    EXPECT_GT(triggers, 50);  // the walks do fire triggers
}

TEST(MoverTest, RandomAngleIsOneOfTheAllowed) {
    // Without allowed angles there is nothing to pick from, and the result is 0.
    EXPECT_FLOAT_EQ(Mover().getRandomAngle(), 0);
    const Mover m = moverWith({45, 135}, 10);
    for (int i = 0; i < 10; ++i) {
        const float a = m.getRandomAngle();
        EXPECT_TRUE(a == 45 || a == 135);
    }
}

}  // namespace
