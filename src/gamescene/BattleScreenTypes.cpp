#include "gamescene/BattleScreenTypes.h"

#include "battle/FireDrawing.h"
#include "framework/Factory.h"
#include "gamescene/Decoration.h"
#include "gamescene/WildFire.h"

void bookBattleScreenTypes() {
    // Map ornaments, also where a layout places one by hand.
    Factory::shared().book<Decoration>("decoration");
    // The board's fire events are drawn here.
    FireDrawing::burningGround = [](eng::Node* source, eng::Node* layer, int direction) {
        switch (direction) {
            case 45: WildFire::create45(source, layer); break;
            case 135: WildFire::create135(source, layer); break;
            case 225: WildFire::create225(source, layer); break;
            case 315: WildFire::create315(source, layer); break;
            default: break;
        }
    };
    FireDrawing::fireOn = [](eng::Node* node) { WildFire::createFire(node); };
}
