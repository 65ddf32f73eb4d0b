#pragma once
// Mover: walks a unit along a list of route points. Each frame it advances
// the position by velocity x dt toward the next point (vertical movement at
// half speed, as the battlefield is seen at a slant), drops the points it
// reaches, fires their triggers, and picks which of the unit's drawing
// directions (its allowed angles) fits the heading. The owner hears every
// new position, every trigger and the end of the route through callbacks.
//
// The unit definition's "mover" element:
//   <mover><params>
//     <allowangles value="0,90,180,270"/>   appended to the allowed angles
//     <thresold value="45"/>                half-width of each angle's sector
//   </params></mover>
// With these, a heading of -90 (straight up) reads as 270; a heading exactly
// on a boundary (45) matches no sector and reads as 0.
//
// Walkers of one lane share its points: a walker keeps an index to the point
// it walks toward, its own jitter of every point, and its own copy of that
// point only (its trigger count and its binding when dynamic), so a walk
// costs time and memory in proportion to the points, not to their square.
#include <cstdint>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "battle/RoutePoint.h"
#include "engine/Geometry.h"

class Mover {
public:
    using PositionCallback = std::function<void(const eng::Vec2&)>;
    using FinishCallback = std::function<void()>;
    using TriggerCallback = std::function<void(const std::string&)>;

    virtual ~Mover() = default;

    virtual float getVelocity() const { return velocity_; }
    virtual void setVelocity(float v) { velocity_ = v; }
    virtual float getDefaultVelocity() const { return defaultVelocity_; }
    virtual void setDefaultVelocity(float v) { defaultVelocity_ = v; }
    virtual const std::vector<uint32_t>& getAllowAngles() const { return allowAngles_; }
    virtual void setAllowAngles(const std::vector<uint32_t>& angles) { allowAngles_ = angles; }
    virtual float getAngleThresold() const { return threshold_; }
    virtual void setAngleThresold(float degrees) { threshold_ = degrees; }
    virtual uint32_t getCurrentAngle() const { return currentAngle_; }
    virtual void setCurrentAngle(uint32_t degrees) { currentAngle_ = degrees; }
    virtual const PositionCallback& getOnChangePosition() const { return onChangePosition_; }
    virtual void setOnChangePosition(PositionCallback cb) { onChangePosition_ = std::move(cb); }
    virtual const FinishCallback& getOnFinish() const { return onFinish_; }
    virtual void setOnFinish(FinishCallback cb) { onFinish_ = std::move(cb); }
    virtual const TriggerCallback& getTrigerNotifier() const { return onTrigger_; }
    virtual void setTrigerNotifier(TriggerCallback cb) { onTrigger_ = std::move(cb); }

    void load(const pugi::xml_node& element);

    // Starts a walk on the points, each jittered by up to 2 points on each
    // axis; an empty route ends at once. The first form walks a copy, the
    // second shares the lane with the other walkers that were given it.
    void setRoute(const Route& points);
    void setSharedRoute(std::shared_ptr<const Route> points);
    void update(float dt);
    // Moves to p; a real move re-picks the current angle from its direction.
    void setLocation(const eng::Vec2& p);
    // The allowed angle for a direction; changes nothing.
    uint32_t directionToAllowedAngle(const eng::Vec2& direction) const;
    void setDirection(const eng::Vec2& direction) { currentAngle_ = directionToAllowedAngle(direction); }
    // One allowed angle at random; 0 without any.
    float getRandomAngle() const;
    // Fires the point's trigger when it has firings left, the distance is
    // within its radius and someone listens.
    void checkTriger(RoutePoint& point, float distance);

    // The points still ahead as this walker sees them (jittered, with its
    // trigger counts), the one walked toward first: a copy, for a creep
    // that is to walk on from here.
    Route getRoute() const;
    // The lane being walked (shared with the other walkers given it); null
    // when idle.
    const Route* getLane() const { return route_.get(); }
    // The number of route points still ahead; 0 when idle.
    size_t getPointsLeft() const { return route_ ? route_->size() - next_ : 0; }
    // The length of the way still ahead: to the point walked toward, then
    // from point to point to the route's end; 0 when idle.
    float getWayLeft() const;
    const eng::Vec2& getPosition() const { return position_; }
    void onFinish();

private:
    bool walking() const { return getPointsLeft() > 0; }
    // Point i of the lane as this walker sees it: moved by its jitter.
    RoutePoint pointAt(size_t i) const;
    // Drops the point walked toward; the next one becomes it.
    void advance();

    std::shared_ptr<const Route> route_;
    std::vector<eng::Vec2> jitter_;  // per point of the lane
    size_t next_ = 0;                // the point walked toward
    RoutePoint current_;             // this walker's copy of it
    RoutePoint second_;              // point 1 as the start of the walk left it
    eng::Vec2 position_;
    float velocity_ = 0;
    float defaultVelocity_ = 0;
    std::vector<uint32_t> allowAngles_;
    float threshold_ = 0;
    uint32_t currentAngle_ = 0;
    PositionCallback onChangePosition_;
    FinishCallback onFinish_;
    TriggerCallback onTrigger_;
};
