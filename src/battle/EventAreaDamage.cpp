#include "battle/EventAreaDamage.h"

#include "battle/AreaPose.h"
#include "battle/UnitBoard.h"
#include "framework/NodeExt.h"
#include "framework/ValueConvert.h"

eng::IntrusivePtr<EventAreaDamage> EventAreaDamage::create() {
    return eng::IntrusivePtr<EventAreaDamage>(new EventAreaDamage());
}

void EventAreaDamage::setParam(const std::string& name, const std::string& value) {
    if (name == "radius") {
        radius_ = strToFloat(value);
    } else if (name == "sector") {
        sector_ = strToFloat(value);
    } else if (name == "asunittype") {
        asUnitType_ = strToUnitType(value);
    } else {
        EventBase::setParam(name, value);
    }
}

void EventAreaDamage::execute(NodeExt* context) {
    Unit* unit = context ? dynamic_cast<Unit*>(context->as_node_pointer()) : nullptr;
    UnitBoard* board = UnitBoard::current();
    if (!unit || !board) return;
    AreaPose pose(unit, radius_, sector_, asUnitType_);
    board->applyDamageBySector(unit);
}
