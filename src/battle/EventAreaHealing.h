#pragma once
// EventAreaHealing: the unit treats the towers around it with its own
// attack values (a healing rate and time, or a negative damage), posing for
// the moment with the event's radius, sector and unit type (support by
// default).
//
//   <on_shoot><areahealing radius="200"/></on_shoot>
#include "battle/AreaEvent.h"

class EventAreaHealing : public AreaEvent {
public:
    static eng::IntrusivePtr<EventAreaHealing> create();

    void execute(NodeExt* context) override;

private:
    EventAreaHealing() : AreaEvent(UnitType::support) {}
};
