/*
 * Heals through the board's sector healing, with the running unit as the source. The current board
 * must be a GameBoard; on another kind of board the event does nothing.
 */
#include "battle/EventAreaHealing.h"

#include "battle/AreaPose.h"
#include "battle/GameBoard.h"
#include "framework/NodeExt.h"

eng::IntrusivePtr<EventAreaHealing> EventAreaHealing::create() {
    return eng::IntrusivePtr<EventAreaHealing>(new EventAreaHealing());
}

void EventAreaHealing::execute(NodeExt* context) {
    Unit* unit = context ? dynamic_cast<Unit*>(context->as_node_pointer()) : nullptr;
    auto* board = dynamic_cast<GameBoard*>(UnitBoard::current());
    if (!unit || !board) return;
    // Must be in place before the board reads the unit's values, and stays until the scope ends.
    AreaPose pose(unit, radius_, sector_, asUnitType_);
    board->applyHealingBySector(unit);
}
