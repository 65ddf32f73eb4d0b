/*
 * Picks a victim by name or from the running unit's targets and empties its health, leaving the
 * death itself to others.
 */
#include "battle/EventKillTarget.h"

#include "battle/Unit.h"
#include "battle/UnitBoard.h"
#include "framework/NodeExt.h"

eng::IntrusivePtr<EventKillTarget> EventKillTarget::create() {
    return eng::IntrusivePtr<EventKillTarget>(new EventKillTarget());
}

void EventKillTarget::setParam(const std::string& name, const std::string& value) {
    if (name == "target") victim_ = value;
    else EventBase::setParam(name, value);
}

void EventKillTarget::execute(NodeExt* context) {
    Unit* unit = context ? dynamic_cast<Unit*>(context->as_node_pointer()) : nullptr;
    if (!unit) return;
    eng::IntrusivePtr<Unit> victim;
    // The first target serves only when no name is set; a name that finds nobody does not fall
    // back to it.
    if (victim_.empty()) {
        if (!unit->getTargets().empty()) victim = unit->getTargets().front();
    } else if (UnitBoard* board = UnitBoard::current()) {
        victim = board->getUnitByName(victim_);
    }
    if (victim) victim->setCurrentHealth(0);
}
