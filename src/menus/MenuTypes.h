#pragma once
// The meta screens' type names in the factory: "wikiunits" (the unit
// encyclopaedia); it also installs what the battle's screens ask of the
// map's (the map after a battle, the settings window). Called by
// registerGameTypes().
void bookMenuTypes();
