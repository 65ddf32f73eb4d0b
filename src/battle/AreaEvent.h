#pragma once
// AreaEvent: what the area events ("areadamage", "areahealing") share: the
// radius, sector and unit type the unit poses with while the event acts
// (attributes "radius", "sector", "asunittype").
#include <string>

#include "data/UnitType.h"
#include "framework/EventBase.h"

class AreaEvent : public EventBase {
public:
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string&) override { return std::string(); }

    float getRadius() const { return radius_; }

protected:
    explicit AreaEvent(UnitType defaultType) : asUnitType_(defaultType) {}

    float radius_ = 0;
    float sector_ = 360;
    UnitType asUnitType_;
};
