#pragma once
// UnitSkillRunTasksByTime: runs an event list on its owner every "frequence"
// seconds, at most "count" times (-1: without end). With "stopunit" the owner
// stands still for "stopduration" seconds each time; without it the owner
// stops and walks on in the same frame.
#include "battle/UnitSkill.h"
#include "framework/EventBase.h"

class UnitSkillRunTasksByTime : public UnitSkill {
public:
    bool init(const pugi::xml_node& element) override;
    void update(float dt, Unit* unit) override;
    void execute(Unit* unit) override;
    void stop(Unit* unit) override;

private:
    void runEvents(Unit* unit);

    float periodClock_ = 0;
    float workingClock_ = 0;
    float frequence_ = 0;
    bool stopUnit_ = false;
    float stopDuration_ = 0;
    int count_ = -1;
    EventsList events_;
};
