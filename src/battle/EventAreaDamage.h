#pragma once
// EventAreaDamage: the unit hits everything around it with its own attack
// values, for the moment posing with the event's radius, sector and unit
// type. The type decides whom the hit spares: posing as a tower (the
// default) it spares towers and hits creeps, the unit itself included;
// posing as a creep it spares creeps and hits towers, troops and barricades.
// The sector narrows the area only for a unit with "damagebysector".
//
//   <on_die><areadamage radius="110" asunittype="creep"/></on_die>
#include "battle/AreaEvent.h"

class EventAreaDamage : public AreaEvent {
public:
    static eng::IntrusivePtr<EventAreaDamage> create();

    void execute(NodeExt* context) override;

private:
    EventAreaDamage() : AreaEvent(UnitType::tower) {}
};
