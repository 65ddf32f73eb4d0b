#pragma once
// EventCreateUnit: creeps that come out of a unit, for instance a creep that
// splits when it dies. They appear evenly spread on a circle around the unit
// (from a random start angle), walk on along the rest of its route, and are
// worth the same money and scaled by the same health rate as the unit.
//
//   <on_die>
//     <createunit units="creep_splitling,creep_splitling,creep_splitling" radius="30"/>
//   </on_die>
// "units" may be given more than once; the lists add up. An unknown name
// gives a creep with default values; an empty list spawns nothing.
#include <string>
#include <vector>

#include "framework/EventBase.h"

class EventCreateUnit : public EventBase {
public:
    static eng::IntrusivePtr<EventCreateUnit> create();

    void execute(NodeExt* context) override;
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string&) override { return std::string(); }

    const std::vector<std::string>& getUnits() const { return units_; }
    float getRadius() const { return radius_; }

private:
    std::vector<std::string> units_;
    float radius_ = 0;
};
