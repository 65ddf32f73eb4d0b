// Unit definitions ini/units/NAME.xml and ini/units/towers/NAMElevel.xml:
// the unit's own keys and elements (bullets and fading creeps included).
// The root is also a layout node, so the property table, "children",
// "events", "actions" and "paramcollection" are read as in layouts.
#include "lint/vocabulary/Vocabularies.h"

namespace lintVocabulary {

// Covers what a unit file adds to the layout format; names that every layout node reads are left
// to layoutNodes() and are not repeated here.
const Vocabulary& units() {
    static const Vocabulary table(R"(
# element path                        attributes
.    radius health velocity unittype:unittype effect_on_shoot level maxlevel
.    damagebysector sectorangle maxtargets unitlayer:unitlayer sound_onmove:sound lifecost
.    allowtargets:unitlayers bullet:bullet additionalZorder fsm.push_event fsm.state_move.alwaysmove
.    pairunitname name2 touches
# bullet_params0, bullet_params1, ...
.    bullet_params*
# bullets
.    trajectory parabolicheight parabolicduration steering bodypart stuck
# fading creeps
.    color_fire color_ice color_electro

machine_unit                          start_state
machine_unit/transitions
machine_unit/transitions/*            *
machine_unit/params
machine_unit/params/state_readyfire   charge_volume delay havetarget
machine_unit/params/state_waittarget  duration
machine_unit/params/state_cocking     duration
machine_unit/params/state_charging    duration
machine_unit/params/state_relaxation  duration
machine_unit/params/state_death       duration
machine_unit/params/state_move        alwaysmove

effects
effects/positive     damage armor isCanStoppedMove crit critvalue fireRate iceRate electroRate
effects/positive     velocityRate healingRate healingTime fireTime iceTime electroTime velocityTime
effects/positive     fireResist electroResist iceResist moveResist
effects/negative     velocityMoveRate velocityMoveTimeLeft armorLowRate armorLowTimeLeft
effects/negative     extendedDamageTimeLeft extendedDamageRate

mover
mover/params
mover/params/allowangles   value
mover/params/thresold      value

extraproperties      electro_pos electro_size electro_scale fire_pos fire_scale freezing_pos freezing_scale

skills
skills/medic                     radius frequence health duration maxtargets effect_description units
skills/runeventsbytime           frequence stopunit stopduration count
skills/runeventsbytime/eventlist {events}
)");
    return table;
}

}  // namespace lintVocabulary
