#pragma once
// EventAreaHealing: the unit treats the towers around it with its own
// attack values (a healing rate and time, or a negative damage), posing for
// the moment with the event's radius, sector and unit type (support by
// default).
//
//   <on_shoot><areahealing radius="200"/></on_shoot>
#include <string>

#include "data/UnitType.h"
#include "framework/EventBase.h"

class EventAreaHealing : public EventBase {
public:
    static eng::IntrusivePtr<EventAreaHealing> create();

    void execute(NodeExt* context) override;
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string&) override { return std::string(); }

    float getRadius() const { return radius_; }
    float getSector() const { return sector_; }
    UnitType getAsUnitType() const { return asUnitType_; }

private:
    float radius_ = 0;
    float sector_ = 360;
    UnitType asUnitType_ = UnitType::support;
};
