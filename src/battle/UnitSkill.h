#pragma once
// UnitSkill: a small periodic behaviour attached to a unit by its
// definition's "skills" element; the unit calls update every frame.
#include <pugixml.hpp>

#include "engine/Ref.h"

class Unit;

class UnitSkill : public eng::Ref {
public:
    virtual bool init(const pugi::xml_node& element) { return true; }
    virtual void update(float dt, Unit* unit) = 0;
    virtual void execute(Unit* unit) {}
    virtual void stop(Unit* unit) {}
};
