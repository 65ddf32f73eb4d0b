#include "battle/EventCreateUnit.h"

#include <cstdlib>

#include "battle/GameBoard.h"
#include "battle/RouteGeometry.h"
#include "framework/SplitText.h"
#include "battle/Unit.h"
#include "battle/UnitWithFadeEffects.h"
#include "framework/NodeExt.h"
#include "framework/ValueConvert.h"

eng::IntrusivePtr<EventCreateUnit> EventCreateUnit::create() {
    return eng::IntrusivePtr<EventCreateUnit>(new EventCreateUnit());
}

void EventCreateUnit::setParam(const std::string& name, const std::string& value) {
    if (name == "units") {
        for (const std::string& unit : splitText(value, ','))
            if (!unit.empty()) units_.push_back(unit);
    } else if (name == "radius") {
        radius_ = strToFloat(value);
    } else {
        EventBase::setParam(name, value);
    }
}

void EventCreateUnit::execute(NodeExt* context) {
    Unit* unit = context ? dynamic_cast<Unit*>(context->as_node_pointer()) : nullptr;
    auto* board = dynamic_cast<GameBoard*>(UnitBoard::current());
    if (!unit || !board || units_.empty()) return;
    eng::IntrusivePtr<Unit> keep(unit);

    const unsigned count = unsigned(units_.size());
    const int step = 360 / int(count);
    const double random = double(std::rand()) / (double(RAND_MAX) + 1.0);
    const float startAngle = float((random * 2 - 1) * step);
    std::vector<eng::Vec2> offsets;
    computePointsByRadius(offsets, radius_, count, startAngle);

    Route route = unit->getMover().getRoute();
    // A unit that has reached its last point has no route left; its creeps
    // would stand where they appear for ever and the level could not end.
    // They make for the point where it fell instead, and finish there.
    if (route.empty()) route.emplace_back(unit->getPosition());
    // A burning or frozen unit shows a tint; its creeps take its own colour.
    auto* faded = dynamic_cast<UnitWithFadeEffects*>(unit);
    const eng::Color3B color = faded ? faded->getOwnColor() : unit->getColor();
    // A copy: the new creeps' own events may run this unit's lists again.
    const std::vector<std::string> names = units_;
    for (unsigned k = 0; k < count; ++k)
        board->createCreep(names[k], route, unit->getPosition() + offsets[k], unit->getCost(), unit->getRate(), color);
}
