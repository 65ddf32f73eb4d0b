#pragma once
// The inventory screens' type names in the factory: "inventorylayer",
// "gearlist", "unitlist" and "unitdetails". Called by registerGameTypes().
void bookInventoryTypes();
