#pragma once
// The skills a unit definition may list under "skills", by element name:
//   <skills>
//     <medic radius="100" frequence="3" duration="1" health="20" maxtargets="2"
//            units="knight,archer" effect_description="type:fire_land"/>
//     <runeventsbytime frequence="2" count="3" stopunit="no">
//       <eventlist><runaction action="roar"/></eventlist>
//     </runeventsbytime>
//   </skills>
#include <string>

#include "battle/UnitSkill.h"

// A new skill of that element name; empty for any other name.
eng::IntrusivePtr<UnitSkill> createUnitSkill(const std::string& name);
