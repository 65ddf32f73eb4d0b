#pragma once
// The inventory screens' type names in the factory: "inventorylayer",
// "gearlist", "unitlist" and "unitdetails"; it also installs the screen's
// answer to the models' requests (InventoryRequests). Called by
// registerGameTypes().
void bookInventoryTypes();
