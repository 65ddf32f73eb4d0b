/*
 * Reads a unit's effect values and works out what one record's hit does to another. computeDamage
 * and applyEffects take the offensive values from the attacker's record and the armour and
 * resistances from this one. applyEffects merges the hit into running rates and timers, update
 * counts the timers down, and the remaining compute functions turn the running values into a speed
 * factor or an amount for one time step.
 */
#include "battle/kxEffect.h"

#include <algorithm>

#include "battle/BattleRandom.h"
#include "framework/ValueConvert.h"

namespace {

float read(const pugi::xml_node& element, const char* name, float defaultValue) {
    // A missing "negative" or "positive" element is a null node without attributes, so all its
    // values fall back to their defaults too.
    pugi::xml_attribute a = element.attribute(name);
    return a ? strToFloat(a.as_string()) : defaultValue;
}

// Element rate over resistance; a resistance of 0 blocks instead of
// dividing by zero.
float perResist(float value, float resist) { return resist == 0 ? 0 : value / resist; }

}  // namespace

// A p of 0 or less never succeeds, a p of 1 or more always does.
bool kxEffect::isRandomBool(float p) { return randomUnit() < p; }

void kxEffect::load(const pugi::xml_node& element) {
    pugi::xml_node negative = element.child("negative");
    pugi::xml_node positive = element.child("positive");
    slowRate = read(negative, "velocityMoveRate", 1);
    slowTimeLeft = read(negative, "velocityMoveTimeLeft", 0);
    armorLowRate = read(negative, "armorLowRate", 0);
    armorLowTimeLeft = read(negative, "armorLowTimeLeft", 0);
    extendedDamageTimeLeft = read(negative, "extendedDamageTimeLeft", 0);
    extendedDamageRate = read(negative, "extendedDamageRate", 0);
    damage = read(positive, "damage", 0);
    armor = read(positive, "armor", 0);
    canStopMove = strToBool(positive.attribute("isCanStoppedMove").as_string());
    crit = read(positive, "crit", 0);
    critValue = read(positive, "critvalue", 1);
    fireRate = read(positive, "fireRate", 0);
    iceRate = read(positive, "iceRate", 0);
    electroRate = read(positive, "electroRate", 0);
    velocityRate = read(positive, "velocityRate", 1);
    healingRate = read(positive, "healingRate", 0);
    healingTime = read(positive, "healingTime", 0);
    fireTime = read(positive, "fireTime", 0);
    iceTime = read(positive, "iceTime", 0);
    electroTime = read(positive, "electroTime", 0);
    velocityTime = read(positive, "velocityTime", 0);
    fireResist = read(positive, "fireResist", 1);
    electroResist = read(positive, "electroResist", 1);
    iceResist = read(positive, "iceResist", 1);
    moveResist = read(positive, "moveResist", 1);
}

float kxEffect::computeDamage(const kxEffect& a) const {
    const float m = isRandomBool(a.crit) ? a.critValue : 1.f;
    // Armour is a percentage: 100 damage against armour 25 gives 75, or 150 with a critical value
    // of 2.
    return a.damage * (1 - armor / 100) * m;
}

void kxEffect::applyEffects(const kxEffect& a) {
    // The total one hit brings: rate 10 for 3 s against resistance 2 adds 15. Negative results
    // count as 0.
    fireAmount += std::max(0.f, perResist(a.fireRate * a.fireTime, fireResist));
    iceAmount += std::max(0.f, perResist(a.iceRate * a.iceTime, iceResist));
    electroAmount += std::max(0.f, perResist(a.electroRate * a.electroTime, electroResist));

    // A roll of its own, separate from the one in computeDamage.
    const float m = isRandomBool(a.crit) ? a.critValue : 1.f;
    const float f = std::max(0.f, perResist(a.fireRate, fireResist));
    const float i = std::max(0.f, perResist(a.iceRate, iceResist));
    const float e = std::max(0.f, perResist(a.electroRate, electroResist));

    const float time = std::max(0.f, a.fireTime) + std::max(0.f, a.iceTime) + std::max(0.f, a.electroTime);
    // Time and rate are kept as separate maxima: 2 s left at rate 10, hit by 5 s at rate 4,
    // becomes 5 s at rate 10.
    extendedDamageTimeLeft = std::max(extendedDamageTimeLeft, time);
    extendedDamageRate = std::max(extendedDamageRate, m * i + f * m + e * m);

    // The lowest factor wins, so a weaker slow cannot speed the unit up: 0.5 running and 0.8
    // arriving stays 0.5. This relies on computeMoveVelocityRate putting the factor back to 1 once
    // a slow has run out.
    slowRate = std::max(0.f, std::min(slowRate, a.velocityRate * moveResist));
    slowTimeLeft = std::max(a.velocityTime, slowTimeLeft);

    healingTimeLeft = std::max(a.healingTime, healingTimeLeft);
    healingRate = std::max(a.healingRate, healingRate);
}

void kxEffect::update(float dt) {
    extendedDamageTimeLeft = std::max(0.f, extendedDamageTimeLeft - dt);
    slowTimeLeft = std::max(0.f, slowTimeLeft - dt);
    armorLowTimeLeft = std::max(0.f, armorLowTimeLeft - dt);
    healingTimeLeft = std::max(0.f, healingTimeLeft - dt);
    // The clamp above makes the timer exactly 0 at its end, so the comparison is reliable.
    if (extendedDamageTimeLeft == 0) fireAmount = iceAmount = electroAmount = 0;
}

float kxEffect::computeMoveVelocityRate() {
    if (slowTimeLeft > 0) return slowRate;
    // Forgets the expired slow, which would otherwise win the minimum in applyEffects against a
    // later, milder one.
    slowRate = 1;
    return 1;
}

float kxEffect::computeExtendedDamage(float dt) {
    if (extendedDamageTimeLeft > 0) return std::max(0.f, extendedDamageRate * dt);
    // Dropped on expiry so that the maximum in applyEffects starts afresh with the next hit.
    extendedDamageRate = 0;
    return 0;
}

float kxEffect::computeHealing(float dt) const {
    const float h = healingRate * dt;
    return h > 0 && healingTimeLeft > 0 ? h : 0;
}

// The element totals are not touched here; the next update drops them because the damage timer is
// 0. Armour, resistances and the values of the unit's own hits stay.
void kxEffect::clear() {
    slowRate = 1;
    slowTimeLeft = 0;
    armorLowRate = 0;
    armorLowTimeLeft = 0;
    extendedDamageRate = 0;
    extendedDamageTimeLeft = 0;
    healingTimeLeft = 0;
}

// Copy assignment is deleted, so the fields are listed by hand and a new one must be added here as
// well. The owner stays, because the record belongs to its unit for good.
void kxEffect::copyFrom(const kxEffect& o) {
    Unit* owner = owner_;
    slowRate = o.slowRate;
    slowTimeLeft = o.slowTimeLeft;
    armorLowRate = o.armorLowRate;
    armorLowTimeLeft = o.armorLowTimeLeft;
    extendedDamageRate = o.extendedDamageRate;
    extendedDamageTimeLeft = o.extendedDamageTimeLeft;
    fireAmount = o.fireAmount;
    iceAmount = o.iceAmount;
    electroAmount = o.electroAmount;
    damage = o.damage;
    armor = o.armor;
    canStopMove = o.canStopMove;
    crit = o.crit;
    critValue = o.critValue;
    fireRate = o.fireRate;
    iceRate = o.iceRate;
    electroRate = o.electroRate;
    velocityRate = o.velocityRate;
    healingRate = o.healingRate;
    healingTime = o.healingTime;
    healingTimeLeft = o.healingTimeLeft;
    fireTime = o.fireTime;
    iceTime = o.iceTime;
    electroTime = o.electroTime;
    velocityTime = o.velocityTime;
    fireResist = o.fireResist;
    electroResist = o.electroResist;
    iceResist = o.iceResist;
    moveResist = o.moveResist;
    owner_ = owner;
}

// Hits are weighed against the armour and resistances of the record they are applied to, so that
// record needs these values before the first hit.
void kxEffect::copyDefenceFrom(const kxEffect& o) {
    armor = o.armor;
    fireResist = o.fireResist;
    electroResist = o.electroResist;
    iceResist = o.iceResist;
    moveResist = o.moveResist;
}
