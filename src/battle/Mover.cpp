#include "battle/Mover.h"

#include <cmath>
#include <cstdlib>

#include "battle/BattleRandom.h"
#include "battle/Direction.h"
#include "battle/SplitText.h"
#include "framework/ValueConvert.h"

void Mover::load(const pugi::xml_node& element) {
    pugi::xml_node params = element.child("params");
    for (const std::string& piece : splitText(params.child("allowangles").attribute("value").as_string(), ','))
        if (!piece.empty()) allowAngles_.push_back(uint32_t(strToInt(piece)));
    threshold_ = strToFloat(params.child("thresold").attribute("value").as_string());
}

uint32_t Mover::directionToAllowedAngle(const eng::Vec2& direction) const {
    if (allowAngles_.size() < 2) return allowAngles_.empty() ? 0 : allowAngles_.front();
    float a = getDirectionByVector(direction);
    while (a < 0) a += 360;
    for (uint32_t angle : allowAngles_) {
        const float upper = float(angle) + threshold_;
        float lower = float(angle) - threshold_;
        if (lower >= 0) {
            if (lower < a && a < upper) return angle;
        } else {
            while (lower < 0) lower += 360;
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

void Mover::setRoute(const Route& points) {
    route_ = points;
    for (RoutePoint& point : route_) {
        const float rx = randomSigned();
        const float ry = randomSigned();
        point.position += eng::Vec2(rx * 2, ry * 2);
    }
    if (route_.empty()) {
        onFinish();
        return;
    }
    eng::Vec2 heading(1, 0);
    if (route_.size() > 1) heading = (route_[1].getDynamic() - route_[0].getDynamic()).normalized();
    currentAngle_ = directionToAllowedAngle(heading);
    setLocation(route_[0].getDynamic());
}

void Mover::checkTriger(RoutePoint& point, float distance) {
    if (point.trigger == 0 || distance > point.radius || !onTrigger_) return;
    --point.trigger;
    // A copy: the listener may give the mover a new route.
    const std::string message = point.message;
    onTrigger_(message);
}

void Mover::update(float dt) {
    if (route_.empty()) return;
    const float step = velocity_ * dt;
    eng::Vec2 d;
    while (!route_.empty()) {
        RoutePoint& point = route_.front();
        d = point.getDynamic() - position_;
        const float distance = d.length();
        checkTriger(point, distance);
        if (route_.empty()) break;
        if (distance / step >= 1) break;
        route_.erase(route_.begin());
    }
    d = d.normalized();
    const float k = (std::fabs(d.x) + 1) / 2;
    setLocation(position_ + d * (step * k));
    if (route_.empty()) onFinish();
}

void Mover::onFinish() {
    if (onFinish_) onFinish_();
}
