#include "app/GameTypes.h"

#include "battle/BoardEvents.h"
#include "framework/Factory.h"
#include "framework/ValueRandom.h"
#include "gamescene/BattleScreenTypes.h"
#include "framework/CosmeticRandom.h"
#include "inventory/InventoryRequests.h"
#include "inventoryscreen/InventoryLayer.h"
#include "inventoryscreen/InventoryTypes.h"
#include "menus/MenuTypes.h"
#include "quests/QuestTypes.h"
#include "gamescene/SkillBoxTypes.h"

void registerGameTypes() {
    // The factory's construction books the framework's own types first.
    Factory::shared();
    // Ranges in the looks' layouts draw from the cosmetic generator.
    valueRandom::setCosmeticSource([] { return double(CosmeticRandom::unit()); });
    bookBoardEvents();
    bookInventoryTypes();
    // A quest's gear award without room asks the inventory screen for more
    // cells.
    InventoryRequests::moreRoom = [] { InventoryLayer::expandInventory(true); };
    bookBattleScreenTypes();
    bookSkillBoxTypes();
    bookQuestTypes();
    bookMenuTypes();
}
