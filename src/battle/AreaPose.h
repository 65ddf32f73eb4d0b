#pragma once
// AreaPose: a unit that, for the length of one area hit or healing, takes
// another radius, sector angle and unit type, and gets its own back when the
// pose ends (also when the area work removes it from the board).
#include "battle/Unit.h"

class AreaPose {
public:
    AreaPose(Unit* unit, float radius, float sector, UnitType type)
        : unit_(unit), radius_(unit->getRadius()), sector_(unit->getDamageBySectorAngle()), type_(unit->getType()) {
        unit->setRadius(radius);
        unit->setType(type);
        unit->setDamageBySectorAngle(sector);
    }
    ~AreaPose() {
        unit_->setRadius(radius_);
        unit_->setDamageBySectorAngle(sector_);
        unit_->setType(type_);
    }
    AreaPose(const AreaPose&) = delete;
    AreaPose& operator=(const AreaPose&) = delete;

private:
    eng::IntrusivePtr<Unit> unit_;
    float radius_;
    float sector_;
    UnitType type_;
};
