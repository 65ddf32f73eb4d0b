/*
 * Measures how far a point lies from route lanes and spreads points on a circle; huge distances
 * stand for the lack of a usable segment, so callers can compare without a separate flag.
 */
#include "battle/RouteGeometry.h"

#include <cmath>

namespace {
constexpr float kPi = 3.1415927f;
}

float distanse_pointToLineSegment(const eng::Vec2& a, const eng::Vec2& b, const eng::Vec2& p) {
    eng::Vec2 ab = b - a;
    // t tells where the foot of the perpendicular falls along a-b: for (0, 0), (100, 0) and p (50,
    // 10) it is 5000 / 10000 = 0.5, so the foot is (50, 0).
    float t = (p - a).dot(ab) / ab.lengthSquared();
    // A NaN (zero-length segment) fails both comparisons, hence the negation.
    if (!(t >= 0 && t <= 1)) return 1e37f;
    return p.distance(a + ab * t);
}

float distanceToLane(const Route& lane, const eng::Vec2& p) {
    if (lane.size() < 2) return 2e36f;
    float best = 1e38f;
    for (size_t i = 1; i < lane.size(); ++i) {
        best = std::min(best, distanse_pointToLineSegment(lane[i - 1].position, lane[i].position, p));
    }
    return best;
}

bool checkPointOnRoute(const eng::Vec2& point, const TripleRoute& route, float maxDistance, float* distance) {
    float d = distanceToLane(route.main, point);
    if (distance) *distance = d;
    return d < maxDistance;
}

bool checkPointOnRoute(const std::vector<TripleRoute>& routes, const eng::Vec2& point, float maxDistance, UnitLayer layer,
                       float* distance) {
    for (const TripleRoute& route : routes) {
        if (layer != UnitLayer::any && route.layer != layer) continue;
        // When every route misses, `distance` holds the value of the last one tested, not the
        // smallest.
        if (checkPointOnRoute(point, route, maxDistance, distance)) return true;
    }
    return false;
}

void computePointsByRadius(std::vector<eng::Vec2>& out, float radius, unsigned count, float startAngle) {
    out.resize(count);
    for (unsigned i = 0; i < count; ++i) {
        // A count of 4 from 0 degrees gives 0, 90, 180 and 270; with a count of 0 the division is
        // not reached.
        float theta = startAngle * kPi / 180.f + float(i) * 2.f * kPi / float(count);
        out[i] = eng::Vec2(std::cos(theta), std::sin(theta)) * radius;
    }
}
