/*
 * Walks a unit along a lane it may share, keeping its own index, jitter and copy of the current
 * point. setSharedRoute places the unit on point 0; update then drops reached points through
 * advance and moves the unit through setLocation, which reports the position. The lane pointer
 * doubles as the walking state: releasing it makes the mover idle.
 */
#include "battle/Mover.h"

#include <cmath>
#include <cstdlib>

#include "battle/BattleRandom.h"
#include "battle/Direction.h"
#include "framework/SplitText.h"
#include "framework/ValueConvert.h"

void Mover::load(const pugi::xml_node& element) {
    pugi::xml_node params = element.child("params");
    for (const std::string& piece : splitText(params.child("allowangles").attribute("value").as_string(), ','))
        if (!piece.empty()) allowAngles_.push_back(uint32_t(strToInt(piece)));
    threshold_ = strToFloat(params.child("thresold").attribute("value").as_string());
}

uint32_t Mover::directionToAllowedAngle(const eng::Vec2& direction) const {
    // A single allowed angle is returned for every direction, without a sector test.
    if (allowAngles_.size() < 2) return allowAngles_.empty() ? 0 : allowAngles_.front();
    float a = getDirectionByVector(direction);
    while (a < 0) a += 360;
    // Where sectors overlap, the first match in list order wins.
    for (uint32_t angle : allowAngles_) {
        const float upper = float(angle) + threshold_;
        float lower = float(angle) - threshold_;
        if (lower >= 0) {
            if (lower < a && a < upper) return angle;
        } else {
            while (lower < 0) lower += 360;
            // A sector reaching below 0 wraps: angle 0 with threshold 45 has its lower edge at
            // 315, so 350 and 20 both match.
            if (a < upper || a > lower) return angle;
        }
    }
    return 0;
}

float Mover::getRandomAngle() const {
    if (allowAngles_.empty()) return 0;
    return float(allowAngles_[size_t(std::rand()) % allowAngles_.size()]);
}

void Mover::setLocation(const eng::Vec2& p) {
    const eng::Vec2 d = p - position_;
    position_ = p;
    if (!(d == eng::Vec2())) currentAngle_ = directionToAllowedAngle(d);
    if (onChangePosition_) onChangePosition_(position_);
}

void Mover::setRoute(const Route& points) { setSharedRoute(std::make_shared<const Route>(points)); }

void Mover::setSharedRoute(std::shared_ptr<const Route> points) {
    route_ = std::move(points);
    next_ = 0;
    const size_t count = route_ ? route_->size() : 0;
    jitter_.resize(count);
    for (eng::Vec2& offset : jitter_) {
        // Separate statements fix the order of the draws, x before y; as constructor arguments it
        // would be unspecified.
        const float rx = randomSigned();
        const float ry = randomSigned();
        offset = eng::Vec2(rx * 2, ry * 2);
    }
    if (count == 0) {
        route_.reset();
        onFinish();
        return;
    }
    current_ = pointAt(0);
    eng::Vec2 heading(1, 0);
    if (count > 1) {
        second_ = pointAt(1);
        heading = (second_.getDynamic() - current_.getDynamic()).normalized();
    }
    currentAngle_ = directionToAllowedAngle(heading);
    setLocation(current_.getDynamic());
}

RoutePoint Mover::pointAt(size_t i) const {
    RoutePoint point = (*route_)[i];
    // A point bound to a moving one is not jittered, since getDynamic then ignores position.
    point.position += jitter_[i];
    return point;
}

void Mover::advance() {
    ++next_;
    if (!walking()) {
        // The walk is over: let go of the lane.
        route_.reset();
        jitter_ = {};
        return;
    }
    // Point 1 was already asked for its position when the walk started.
    current_ = next_ == 1 ? second_ : pointAt(next_);
}

Route Mover::getRoute() const {
    Route ahead;
    if (!walking()) return ahead;
    ahead.reserve(getPointsLeft());
    ahead.push_back(current_);
    for (size_t i = next_ + 1; i < route_->size(); ++i) ahead.push_back(i == 1 ? second_ : pointAt(i));
    return ahead;
}

float Mover::getWayLeft() const {
    if (!walking()) return 0;
    eng::Vec2 from = current_.getDynamic();
    float way = position_.distance(from);
    for (size_t i = next_ + 1; i < route_->size(); ++i) {
        const eng::Vec2 to = i == 1 ? second_.position : pointAt(i).position;
        way += from.distance(to);
        from = to;
    }
    return way;
}

void Mover::checkTriger(RoutePoint& point, float distance) {
    if (point.trigger == 0 || distance > point.radius || !onTrigger_) return;
    // Counted before the call, since the listener may start a new route and overwrite this point.
    --point.trigger;
    // A copy: the listener may give the mover a new route.
    const std::string message = point.message;
    onTrigger_(message);
}

void Mover::update(float dt) {
    if (!walking()) return;
    const float step = velocity_ * dt;
    eng::Vec2 d;
    while (walking()) {
        d = current_.getDynamic() - position_;
        const float distance = d.length();
        // The listener may give the mover a new route; the loop goes on
        // with that one.
        checkTriger(current_, distance);
        if (!walking()) break;
        // A point nearer than one step is dropped: with step 5, distance 3 gives 0.6 and the loop
        // goes on, while distance 8 gives 1.6 and ends it. With step 0, a positive distance gives
        // infinity, so the point stays.
        if (distance / step >= 1) break;
        advance();
    }
    d = d.normalized();
    // The factor is 1 for a horizontal heading, 0.5 for a vertical one and about 0.85 on a
    // diagonal.
    const float k = (std::fabs(d.x) + 1) / 2;
    setLocation(position_ + d * (step * k));
    // Comes after setLocation, so the owner hears the last position before the finish.
    if (!walking()) onFinish();
}

void Mover::onFinish() {
    if (onFinish_) onFinish_();
}
