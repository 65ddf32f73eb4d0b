#pragma once
// UnitSkillMedic: every "frequence" seconds heals up to "maxtargets" units of
// the listed names around its owner by "health" points (never above their
// maximum), holds the owner still for "duration" seconds, then lets it walk on.
#include <set>
#include <string>

#include "battle/UnitSkill.h"

class UnitSkillMedic : public UnitSkill {
public:
    bool init(const pugi::xml_node& element) override;
    void update(float dt, Unit* unit) override;
    void execute(Unit* unit) override;
    void stop(Unit* unit) override;

private:
    float radius_ = 0;
    float frequence_ = 0;
    float health_ = 0;
    float duration_ = 0;
    float periodClock_ = 0;
    float workingClock_ = 0;
    int maxTargets_ = 0;
    std::string effectDescription_;
    std::set<std::string> unitNames_;
};
