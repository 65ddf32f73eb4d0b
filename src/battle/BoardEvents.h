#pragma once
// The battle's own commands for the event lists of unit definitions, booked
// in the factory by type name:
//   "createunit"     EventCreateUnit      creeps spawned around the unit
//   "createwildfire" EventWildFire        burning ground or a fire
//   "areadamage"     EventAreaDamage      a hit on everything around the unit
//   "areahealing"    EventAreaHealing     healing of the towers around it
//   "wavegenerator"  EventWaveGenerator   a wave of the unit's own
//   "playerdamage"   EventPlayerDamage    lives lost (or given)
//   "killtarget"     EventKillTarget      a unit's health set to 0

// Books the seven battle commands in the factory, in the order above.
void bookBoardEvents();
