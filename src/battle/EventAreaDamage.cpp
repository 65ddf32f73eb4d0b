/*
 * Makes the unit that runs the event strike through the board's sector damage; without a unit or a
 * current board nothing happens.
 */
#include "battle/EventAreaDamage.h"

#include "battle/AreaPose.h"
#include "battle/UnitBoard.h"
#include "framework/NodeExt.h"

eng::IntrusivePtr<EventAreaDamage> EventAreaDamage::create() {
    return eng::IntrusivePtr<EventAreaDamage>(new EventAreaDamage());
}

void EventAreaDamage::execute(NodeExt* context) {
    Unit* unit = context ? dynamic_cast<Unit*>(context->as_node_pointer()) : nullptr;
    UnitBoard* board = UnitBoard::current();
    if (!unit || !board) return;
    // A named local, so the pose lasts through the board call.
    AreaPose pose(unit, radius_, sector_, asUnitType_);
    board->applyDamageBySector(unit);
}
