#include "app/GameTypes.h"

#include "battle/EventWaveGenerator.h"
#include "framework/Factory.h"
#include "inventory/InventoryTypes.h"
#include "quests/QuestTypes.h"

void registerGameTypes() {
    // The factory's construction books the framework's own types first.
    Factory::shared();
    bookBoardEvents();
    bookInventoryTypes();
    bookQuestTypes();
}
