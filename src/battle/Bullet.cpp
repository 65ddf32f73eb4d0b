/*
 * Flies a unit from a start point to its target and settles the hit. init fixes the aim and the
 * starting place; each readyfire_update computes the next point, turns the bullet and moves it. On
 * arrival the line or parabola code sets hit_ and calls die, and on_die deals the damage with the
 * shooter's effect. The shooter and target are held by reference until a hit or clear releases
 * them.
 */
#include "battle/Bullet.h"

#include <algorithm>

#include "battle/BattleLog.h"
#include "battle/BattleRandom.h"
#include "battle/Direction.h"
#include "battle/LevelNumber.h"
#include "framework/ValueConvert.h"
#include "framework/ValueSyntax.h"
#include "framework/xmlLoader.h"

// A flight time from 0.6 up to 1.4, unless "parabolicduration" replaces it. The draw is made for
// straight bullets too, so removing it would shift the later draws of a seeded battle.
Bullet::Bullet() : parabolicDuration_(1 + 0.4f * randomSigned()) {}

eng::IntrusivePtr<Bullet> Bullet::create(const std::string& path, Unit* shooter, Unit* target, float startAngle,
                                         const eng::Vec2& startPoint) {
    eng::IntrusivePtr<Bullet> bullet(new Bullet());
    if (!bullet->init(path, shooter, target, startAngle, startPoint)) return nullptr;
    return bullet;
}

bool Bullet::init(const std::string& path, Unit* shooter, Unit* target, float startAngle,
                  const eng::Vec2& startPoint) {
    if (!Unit::init("", path)) return false;
    shooter_ = shooter;
    target_ = target;
    if (shooter) setAllowTargets(shooter->getAllowTargets());
    setType(UnitType::bullet);

    targetOffset_ = bodyPartPoint(target);
    if (target) {
        const std::string scatter = target->getParamCollection().get("random_bullet");
        if (!scatter.empty()) {
            // The scatter is the full width of the spread: (40, 20) moves the aim by up to 20
            // sideways and 10 up or down.
            const eng::Vec2 r = strToPoint(scatter);
            targetOffset_.x += r.x * randomSigned() * 0.5f;
            targetOffset_.y += r.y * randomSigned() * 0.5f;
        }
    }
    startPoint_ = startPoint;
    // A zero point means no aim yet. Without steering the aim is taken once and stays put even if
    // the target walks on; with steering it is renewed at every step.
    if (targetPoint_ == eng::Vec2() || steering_) updateTargetPoint();
    if (trajectory_ == kParabolic) {
        if (parabolicHeight_ == 0) parabolicHeight_ = 200;
        elapsed_ = 0;
    }
    setPosition(startPoint);
    setRotation(startAngle);
    setDisplayedAngle(int(startAngle));
    // Lower on the map is drawn in front: y 100 gives -100, above the -300 of y 300. Sky bullets
    // start from 9000 instead.
    const float base = getUnitLayer() == UnitLayer::sky ? 9000 : -startPoint.y;
    setLocalZOrder(saturatingInt(base + float(getAdditionalZ())));
    battleLog("Bullet create. Start angle: %f Sector angle: %f", double(startAngle), double(getDamageBySectorAngle()));
    return true;
}

bool Bullet::setProperty(const std::string& name, const std::string& raw) {
    const std::string value = xmlLoader::macros::parse(raw);
    if (name == "trajectory") {
        if (value == "line") trajectory_ = kLine;
        if (value == "parabolic") trajectory_ = kParabolic;
    } else if (name == "parabolicheight") {
        parabolicHeight_ = strToFloat(value);
    } else if (name == "parabolicduration") {
        parabolicDuration_ = strToFloat(value);
    } else if (name == "steering") {
        steering_ = strToBool(value);
    } else if (name == "bodypart") {
        bodyPart_ = value;
    } else if (name == "stuck") {
        stuck_ = strToBool(value);
    } else {
        // Unit gets the raw text, not the value already parsed for macros here.
        return Unit::setProperty(name, raw);
    }
    return true;
}

eng::Vec2 Bullet::bodyPartPoint(Unit* unit) const {
    if (!unit) return eng::Vec2();
    return strToPoint(unit->getParamCollection().get(bodyPart_));
}

void Bullet::updateTargetPoint() {
    if (target_) targetPoint_ = target_->getPosition() + targetOffset_;
}

// --- flight -------------------------------------------------------------

void Bullet::readyfire_update(float dt) {
    const eng::Vec2 p = computePosition(dt);
    // On a hit the bullet has already been placed and may now hang on the target in another node's
    // coordinates, so p must not be applied.
    if (hit_) return;
    turn(p);
    setPosition(p);
    const float base = getUnitLayer() == UnitLayer::sky ? 9000 : -p.y;
    setLocalZOrder(saturatingInt(base + float(getAdditionalZ())));
}

eng::Vec2 Bullet::computePosition(float dt) {
    if (targetPoint_ == eng::Vec2() || steering_) updateTargetPoint();
    if (trajectory_ == kLine) return computePositionLine(dt);
    if (trajectory_ == kParabolic) return computePositionParabolic(dt);
    return getPosition();
}

eng::Vec2 Bullet::computePositionLine(float dt) {
    const eng::Vec2 position = getPosition();
    const float distance = position.distance(targetPoint_);
    if (distance <= getRadius()) {
        setPosition(targetPoint_);
        hit_ = true;
        const eng::Vec2 point = targetPoint_;
        die();
        return point;
    }
    // The step is capped at the distance left. With 50 to go, velocity 300 and dt 0.1 it is 30, or
    // 0.6 of the way; at velocity 600 the 60 is cut to 50, and the hit follows at the next update.
    const float step = std::min(distance, getMover().getVelocity() * dt);
    return position + (targetPoint_ - position) * (step / distance);
}

eng::Vec2 Bullet::computePositionParabolic(float dt) {
    elapsed_ += dt;
    const float t = parabolicDuration_ > 0 ? std::min(elapsed_ / parabolicDuration_, 1.f) : 1.f;
    // s runs from -1 to 1, so the added height is 0 at both ends and full in the middle: at t
    // 0.25, s is -0.5 and a height of 200 adds 150.
    const float s = 2 * t - 1;
    const float x = startPoint_.x + t * (targetPoint_.x - startPoint_.x);
    const float y = startPoint_.y + t * (targetPoint_.y - startPoint_.y) + parabolicHeight_ * (1 - s * s);
    if (t >= 1) {
        setPosition(eng::Vec2(x, y));
        hit_ = true;
        setCurrentHealth(0);
        die();
    }
    return eng::Vec2(x, y);
}

void Bullet::turn(const eng::Vec2& point) {
    if (!target_) return;
    // A parabola faces along this step's movement, so turn has to run before setPosition; a
    // straight bullet faces the aim point.
    const eng::Vec2 v = trajectory_ == kParabolic ? point - getPosition() : targetPoint_ - point;
    setRotation(getDirectionByVector(v));
}

// --- impact -------------------------------------------------------------

void Bullet::on_die() {
    if (!shooter_ || !target_) return;
    eng::IntrusivePtr<Bullet> self(this);
    eng::IntrusivePtr<Unit> target = target_;
    // The effect is copied at impact, so it is the shooter's as it stands then, not at launch.
    getShootEffect().copyFrom(shooter_->getShootEffect());
    // Measured to where the target is now, without the scatter, so a target that has moved out of
    // the radius is missed unless the damage goes by sector.
    const float distance = getPosition().distance(target->getPosition() + bodyPartPoint(target.get()));
    if (distance < getRadius() || getDamageBySector()) {
        applyDamageToTarget(target.get());
        Unit::on_die();
        if (stuck_) stickInto(target.get());
        shooter_.reset();
        target_.reset();
    }
}

void Bullet::stickInto(Unit* target) {
    eng::Node* holder = target->getChildByName("bullet_node");
    if (!holder) holder = target;
    eng::Node* parent = getParent();
    // The world point is taken while the parent is still there, then converted into the holder's
    // space, so the bullet stays where it struck.
    const eng::Vec2 world = parent ? parent->convertToWorldSpace(getPosition()) : getPosition();
    // Keeps the bullet alive between leaving the old parent and joining the holder.
    eng::IntrusivePtr<Bullet> self(this);
    if (parent) removeFromParent(false);
    setPosition(holder->convertToNodeSpace(world));
    holder->addChild(self, -10);
}

void Bullet::incFrag() {
    // Kills count for the shooter; once the hit has released it, nothing is counted.
    if (shooter_) shooter_->incFrag();
}

void Bullet::clear() {
    shooter_.reset();
    target_.reset();
    Unit::clear();
}
