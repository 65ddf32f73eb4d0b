/*
 * Heals wounded units of chosen names around the owner in a repeating cycle driven by two clocks.
 * The period clock runs up to the interval, then the working clock times the pause in which the
 * owner stands. The heal happens at the start of the pause, and both clocks restart together at
 * its end, so a full cycle lasts the interval plus the pause.
 */
#include "battle/UnitSkillMedic.h"

#include <algorithm>
#include <vector>

#include "framework/SplitText.h"
#include "battle/Unit.h"
#include "battle/UnitBoard.h"
#include "framework/ValueConvert.h"

bool UnitSkillMedic::init(const pugi::xml_node& element) {
    radius_ = strToFloat(element.attribute("radius").as_string());
    frequence_ = strToFloat(element.attribute("frequence").as_string());
    health_ = strToFloat(element.attribute("health").as_string());
    duration_ = strToFloat(element.attribute("duration").as_string());
    maxTargets_ = strToInt(element.attribute("maxtargets").as_string());
    effectDescription_ = element.attribute("effect_description").as_string();
    for (const std::string& name : splitText(element.attribute("units").as_string(), ','))
        if (!name.empty()) unitNames_.insert(name);
    return true;
}

void UnitSkillMedic::update(float dt, Unit* unit) {
    // A dying owner heals no one, and a stop would cut its death short.
    if (unit->isDead()) return;
    periodClock_ += dt;
    if (periodClock_ <= frequence_) return;
    // The working clock is still zero on the first frame of the pause, so the heal runs then. With
    // frequence 3, duration 1 and frames of 0.5, it heals at 3.5 and walks on at 4.5.
    if (workingClock_ < 0.001f) execute(unit);
    if (workingClock_ >= duration_) {
        unit->move();
        periodClock_ = workingClock_ = 0;
    } else {
        workingClock_ += dt;
    }
}

void UnitSkillMedic::execute(Unit* unit) {
    UnitBoard* board = UnitBoard::current();
    if (!board) return;
    std::vector<Unit*> around;
    board->getTargetsByRadius(around, unit->getPosition(), radius_);
    int count = maxTargets_;
    bool healed = false;
    for (Unit* other : around) {
        if (!unitNames_.count(other->getName())) continue;
        if (other->getCurrentHealth() < other->getHealth()) {
            other->setCurrentHealth(std::min(other->getCurrentHealth() + health_, other->getHealth()));
            board->createEffect(unit, other, effectDescription_);
            // Only healed units use up a place; those at full health don't count.
            --count;
            healed = true;
        }
        if (count == 0) break;
    }
    // With nobody to heal the owner isn't stopped and no event runs, though update still lets the
    // pause run out.
    if (!healed) return;
    unit->stop();
    unit->runEvent("on_healing");
}

void UnitSkillMedic::stop(Unit* unit) { unit->move(); }
