#include "app/GameTypes.h"

#include "battle/EventWaveGenerator.h"
#include "framework/Factory.h"
#include "gamescene/BattleScreenTypes.h"
#include "gamescene/SkillBoxTypes.h"

void registerGameTypes() {
    // The factory's construction books the framework's own types first.
    Factory::shared();
    bookBoardEvents();
    bookBattleScreenTypes();
    bookSkillBoxTypes();
}
