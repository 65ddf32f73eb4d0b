#pragma once
// What the battle screen adds to a unit's own look: a soft ground shadow
// under units and bullets whose definition brings none, and a dark frame
// around the health bar so it reads on any ground.
class Unit;

void decorateUnit(Unit* unit);
