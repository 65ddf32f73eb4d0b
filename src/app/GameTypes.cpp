#include "app/GameTypes.h"

#include "battle/BoardEvents.h"
#include "framework/Factory.h"
#include "framework/ValueRandom.h"
#include "gamescene/BattleScreenTypes.h"
#include "gamescene/CosmeticRandom.h"
#include "inventory/InventoryTypes.h"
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
    bookBattleScreenTypes();
    bookSkillBoxTypes();
    bookQuestTypes();
    bookMenuTypes();
}
