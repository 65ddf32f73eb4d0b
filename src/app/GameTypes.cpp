#include "app/GameTypes.h"

#include "battle/BoardEvents.h"
#include "framework/Factory.h"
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
    bookBattleScreenTypes();
    bookSkillBoxTypes();
    bookQuestTypes();
    bookMenuTypes();
}
