#pragma once
// RoutePoint: one point of a route lane that a unit walks. Besides its
// position it may carry a trigger: a message (a parameter list whose "event"
// names the event the walker runs) fired up to `trigger` times while a walker
// is within `radius` of the point. A dynamic point follows a moving point
// (the board's route unit) instead of staying where the level put it.
//
// Walkers share a lane's points but count triggers on their own copy of
// the point they walk toward, so trigger counts are per walker.
#include <string>
#include <vector>

#include "engine/Geometry.h"

class RoutePoint {
public:
    RoutePoint() = default;
    RoutePoint(const eng::Vec2& point) : position(point) {}
    RoutePoint(const RoutePoint&) = default;
    RoutePoint& operator=(const RoutePoint&) = default;
    // Assigning a position changes only the position.
    RoutePoint& operator=(const eng::Vec2& p) {
        position = p;
        return *this;
    }

    bool isDynamic() const { return dynamic_; }
    void setDynamic(bool dynamic) {
        dynamic_ = dynamic;
        if (!dynamic) dynamicPoint_ = nullptr;
    }
    // Binds the point to a moving point (null unbinds); dynamic follows.
    void setDynamicPoint(const eng::Vec2* point) {
        dynamicPoint_ = point;
        dynamic_ = point != nullptr;
    }
    // The point a walker aims at: the bound moving point, else the position.
    eng::Vec2 getDynamic() const { return dynamicPoint_ ? *dynamicPoint_ : position; }
    // The same for a walker's own copy: while a battle runs, the board first
    // binds a dynamic point to its route unit, or makes it static for good.
    eng::Vec2 getDynamic() {
        if (dynamic_ && refresher_) refresher_(*this);
        return static_cast<const RoutePoint&>(*this).getDynamic();
    }
    using Refresher = void (*)(RoutePoint& point);
    static void setRefresher(Refresher refresher) { refresher_ = refresher; }
    static Refresher getRefresher() { return refresher_; }

    eng::Vec2 position;
    int trigger = 0;
    float radius = 0;
    std::string message;

private:
    bool dynamic_ = false;
    const eng::Vec2* dynamicPoint_ = nullptr;
    inline static Refresher refresher_ = nullptr;
};

using Route = std::vector<RoutePoint>;
