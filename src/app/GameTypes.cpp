#include "app/GameTypes.h"

#include "battle/BoardEvents.h"
#include "framework/Factory.h"
#include "inventory/InventoryRequests.h"
#include "inventoryscreen/InventoryLayer.h"
#include "gamescene/BattleScreenTypes.h"
#include "inventoryscreen/InventoryTypes.h"
#include "menus/MenuTypes.h"
#include "quests/QuestTypes.h"
#include "gamescene/SkillBoxTypes.h"

void registerGameTypes() {
    // The factory's construction books the framework's own types first.
    Factory::shared();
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
