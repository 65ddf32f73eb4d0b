/*
 * Runs a list of events on the owner periodically, in one of two modes. Without a stop, update
 * fires execute and sends the owner on at once. With a stop, the period clock first passes the
 * wait, then the working clock times the halt before both are reset. The remaining count is shared
 * by both modes and is used up in execute.
 */
#include "battle/UnitSkillRunTasksByTime.h"

#include "battle/Unit.h"
#include "framework/ValueConvert.h"
#include "framework/xmlLoader.h"

bool UnitSkillRunTasksByTime::init(const pugi::xml_node& element) {
    frequence_ = strToFloat(element.attribute("frequence").as_string());
    stopUnit_ = strToBool(element.attribute("stopunit").as_string());
    stopDuration_ = strToFloat(element.attribute("stopduration").as_string());
    count_ = element.attribute("count") ? strToInt(element.attribute("count").as_string()) : -1;
    for (pugi::xml_node entry : element.child("eventlist").children()) {
        if (entry.type() != pugi::node_element) continue;
        eng::IntrusivePtr<EventBase> event = EventBase::create(entry.name());
        if (!event) continue;
        for (pugi::xml_attribute attr : entry.attributes())
            event->setParam(attr.name(), xmlLoader::macros::parse(attr.as_string()));
        for (pugi::xml_node child : entry.children())
            if (child.type() == pugi::node_element) event->loadXmlEntity(child.name(), child);
        events_.push_back(event);
    }
    return true;
}

void UnitSkillRunTasksByTime::runEvents(Unit* unit) {
    // Loops over a copy, so the loop does not depend on the member list while events run.
    const EventsList events = events_;
    for (const auto& event : events) event->execute(unit);
}

void UnitSkillRunTasksByTime::update(float dt, Unit* unit) {
    // A dying owner runs nothing more, and a stop would cut its death short.
    if (unit->isDead()) return;
    periodClock_ += dt;
    if (periodClock_ <= frequence_) return;
    if (!stopUnit_) {
        // Subtracting keeps the overshoot, so the rhythm does not drift: with frequence 2, a clock
        // of 2.1 goes on from 0.1.
        periodClock_ -= frequence_;
        execute(unit);
        unit->move();
        return;
    }
    if (workingClock_ < 0.001f && count_ != 0) execute(unit);
    if (workingClock_ >= stopDuration_) {
        unit->move();
        periodClock_ = workingClock_ = 0;
    } else {
        workingClock_ += dt;
    }
}

void UnitSkillRunTasksByTime::execute(Unit* unit) {
    // Once the count is used up, neither the events nor the stop happen. A count of -1 moves
    // further below zero and so does not reach this test's limit.
    if (count_ == 0) return;
    --count_;
    runEvents(unit);
    unit->stop();
}

void UnitSkillRunTasksByTime::stop(Unit* unit) { unit->move(); }
