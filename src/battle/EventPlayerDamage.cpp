/*
 * Passes a fixed number of lives to the current board's onPlayerDamaged. The running unit plays no
 * part, so a null context is fine; without a GameBoard nothing happens.
 */
#include "battle/EventPlayerDamage.h"

#include "battle/GameBoard.h"
#include "framework/ValueConvert.h"

eng::IntrusivePtr<EventPlayerDamage> EventPlayerDamage::create() {
    return eng::IntrusivePtr<EventPlayerDamage>(new EventPlayerDamage());
}

void EventPlayerDamage::setParam(const std::string& name, const std::string& value) {
    if (name == "damage") damage_ = strToInt(value);
    else EventBase::setParam(name, value);
}

void EventPlayerDamage::execute(NodeExt*) {
    if (auto* board = dynamic_cast<GameBoard*>(UnitBoard::current())) board->onPlayerDamaged(damage_);
}
