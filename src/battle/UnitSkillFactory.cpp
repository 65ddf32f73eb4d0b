/*
 * Makes a skill from an exact, case-sensitive element name; the caller must run init and handle
 * null.
 */
#include "battle/UnitSkillFactory.h"

#include "battle/UnitSkillMedic.h"
#include "battle/UnitSkillRunTasksByTime.h"

eng::IntrusivePtr<UnitSkill> createUnitSkill(const std::string& name) {
    if (name == "medic") return eng::IntrusivePtr<UnitSkill>(new UnitSkillMedic());
    if (name == "runeventsbytime") return eng::IntrusivePtr<UnitSkill>(new UnitSkillRunTasksByTime());
    return nullptr;
}
