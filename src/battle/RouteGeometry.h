#pragma once
// RouteGeometry: the geometric helpers that tell whether a point lies on a
// route (bonus items, ice crystals) and spread points on a circle (split
// creeps, bonus drops).
//
//   distanse_pointToLineSegment({0, 0}, {100, 0}, {50, 10}) == 10
//   distanse_pointToLineSegment({0, 0}, {100, 0}, {101, 0}) == 1e37  (beyond the end)
#include <vector>

#include "battle/TripleRoute.h"
#include "engine/Geometry.h"

// Distance from p to the segment a-b; 1e37 when the foot of the
// perpendicular falls outside the segment (or the segment has no length).
float distanse_pointToLineSegment(const eng::Vec2& a, const eng::Vec2& b, const eng::Vec2& p);

// The smallest distance from p to the segments of a lane; 2e36 for a lane of
// fewer than two points.
float distanceToLane(const Route& lane, const eng::Vec2& p);

// Whether p is nearer than maxDistance to the main lane of the route; the
// distance is written to `distance` when it is given.
bool checkPointOnRoute(const eng::Vec2& point, const TripleRoute& route, float maxDistance, float* distance = nullptr);

// The same over every route of `layer` (every route for UnitLayer::any), in
// order, stopping at the first hit. With no route of the layer the result is
// false and `distance` is untouched.
bool checkPointOnRoute(const std::vector<TripleRoute>& routes, const eng::Vec2& point, float maxDistance, UnitLayer layer,
                       float* distance = nullptr);

// out = count offsets evenly spaced on a circle of `radius`, the first at
// startAngle degrees.
void computePointsByRadius(std::vector<eng::Vec2>& out, float radius, unsigned count, float startAngle);
