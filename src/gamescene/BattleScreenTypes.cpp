#include "gamescene/BattleScreenTypes.h"

#include "framework/Factory.h"
#include "gamescene/Decoration.h"

void bookBattleScreenTypes() {
    // Map ornaments, also where a layout places one by hand.
    Factory::shared().book<Decoration>("decoration");
}
