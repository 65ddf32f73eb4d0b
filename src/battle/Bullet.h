#pragma once
// Bullet: a shot in flight, a unit of its own. It flies in its readyfire
// state along a line (at its velocity) or a parabola (over a duration) to a
// point on its target, and its impact is the entry of its death state: it
// carries its shooter's attack values into the hit, and kills it makes count
// for the shooter.
//
// A bullet definition adds these keys to the unit keys:
//   <bullet unittype="bullet" radius="10" velocity="600" trajectory="line"
//           steering="yes" bodypart="body" stuck="no"
//           parabolicheight="200" parabolicduration="1">
//     <machine_unit start_state="readyfire">
//       <transitions><readyfire die="death"/><death stop="stop"/></transitions>
//       <params><state_readyfire havetarget="no"/><state_death duration="0.3"/></params>
//     </machine_unit>
//   </bullet>
// "bodypart" names a parameter of the target holding the point (relative
// to the target) aimed at; a target's parameter "random_bullet" (a point)
// scatters the aim by up to half of it on each axis. A steering bullet
// follows its target; a stuck bullet stays in the target after the hit.
#include <string>

#include "battle/Unit.h"

class Bullet : public Unit {
public:
    enum Trajectory { kLine = 0, kParabolic = 1 };

    static eng::IntrusivePtr<Bullet> create(const std::string& path, Unit* shooter, Unit* target, float startAngle,
                                            const eng::Vec2& startPoint);
    bool init(const std::string& path, Unit* shooter, Unit* target, float startAngle, const eng::Vec2& startPoint);
    Bullet();

    void clear() override;
    void incFrag() override;
    bool setProperty(const std::string& name, const std::string& value) override;
    void on_die() override;
    void readyfire_update(float dt) override;

    eng::Vec2 computePosition(float dt);
    eng::Vec2 computePositionLine(float dt);
    eng::Vec2 computePositionParabolic(float dt);
    void turn(const eng::Vec2& point);
    void updateTargetPoint();

    float getParabolicHeight() const { return parabolicHeight_; }
    float getParabolicDuration() const { return parabolicDuration_; }
    const eng::Vec2& getTargetPoint() const { return targetPoint_; }
    const eng::Vec2& getTargetOffset() const { return targetOffset_; }
    Unit* getShooter() const { return shooter_.get(); }
    Unit* getBulletTarget() const { return target_.get(); }

private:
    eng::Vec2 bodyPartPoint(Unit* unit) const;
    void stickInto(Unit* target);

    std::string bodyPart_;
    int trajectory_ = kLine;
    eng::IntrusivePtr<Unit> shooter_;
    eng::IntrusivePtr<Unit> target_;
    eng::Vec2 startPoint_;
    eng::Vec2 targetOffset_;
    eng::Vec2 targetPoint_;
    bool steering_ = false;
    bool stuck_ = false;
    float parabolicHeight_ = 0;
    float elapsed_ = 0;
    float parabolicDuration_;
    bool hit_ = false;
};
