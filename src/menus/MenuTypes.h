#pragma once
// The meta screens' type names in the factory: "wikiunits" (the unit
// encyclopaedia). Called by registerGameTypes().
void bookMenuTypes();
