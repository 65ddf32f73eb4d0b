#pragma once
// kxEffect: the damage and status values of one unit. Every unit owns two:
// its shoot-effect record holds what its own hits carry (damage, critical
// hits, element damage over time, slow, healing) and its own defence
// (armour, resistances), as its definition gives them; its effect record
// holds what others have done to it (the running slow, damage over time and
// healing), which its per-frame update applies.
//
// The unit definition's "effects" element:
//   <effects>
//     <positive damage="100" crit="0.1" critvalue="2" armor="25"
//               fireRate="10" fireTime="3" fireResist="1"
//               velocityRate="0.5" velocityTime="2" moveResist="1"
//               healingRate="0" healingTime="0"/>
//     <negative velocityMoveRate="1" extendedDamageRate="0"/>
//   </effects>
// A hit of this unit on a target without armour deals 100 (200 one time in
// ten), sets it burning for 10 points a second for 3 seconds and halves its
// speed for 2 seconds. Damage over time and slows do not stack: a new hit
// only lengthens the time and raises the rate to its own.
#include <pugixml.hpp>

class Unit;

class kxEffect {
public:
    explicit kxEffect(Unit* owner = nullptr) : owner_(owner) {}
    kxEffect(const kxEffect&) = delete;
    kxEffect& operator=(const kxEffect&) = delete;

    // Reads "negative" and "positive"; an absent attribute gives its default.
    void load(const pugi::xml_node& element);
    // Takes up the attacker's status effects (done before the damage).
    void applyEffects(const kxEffect& attacker);
    // The damage of one hit of the attacker against this record's armour.
    float computeDamage(const kxEffect& attacker) const;
    // Counts the timers down; the element totals go when the damage over
    // time ends.
    void update(float dt);
    float computeMoveVelocityRate();
    float computeExtendedDamage(float dt);
    float computeHealing(float dt) const;
    // Ends the running slow, damage over time and healing (on death).
    void clear();
    // Every value except the owner.
    void copyFrom(const kxEffect& other);
    // Takes the defensive values (armour, resistances) of the unit's own
    // definition.
    void copyDefenceFrom(const kxEffect& other);

    // True when a uniform draw in [0, 1) is below p.
    static bool isRandomBool(float p);

    Unit* getOwner() const { return owner_; }

    float slowRate = 1;
    float slowTimeLeft = 0;
    float armorLowRate = 0;
    float armorLowTimeLeft = 0;
    float extendedDamageRate = 0;
    float extendedDamageTimeLeft = 0;
    float fireAmount = 0;
    float iceAmount = 0;
    float electroAmount = 0;
    float damage = 0;
    float armor = 0;
    bool canStopMove = false;
    float crit = 0;
    float critValue = 1;
    float fireRate = 0;
    float iceRate = 0;
    float electroRate = 0;
    float velocityRate = 1;
    float healingRate = 0;
    float healingTime = 0;
    float healingTimeLeft = 0;
    float fireTime = 0;
    float iceTime = 0;
    float electroTime = 0;
    float velocityTime = 1;
    float fireResist = 1;
    float electroResist = 1;
    float iceResist = 1;
    float moveResist = 1;

private:
    Unit* owner_;
};
