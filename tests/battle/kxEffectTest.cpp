// The effect record formulas: armour, critical hits, damage over time,
// slow, healing and the timers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <pugixml.hpp>

#include "battle/kxEffect.h"

namespace {

// The target computes the damage it takes from the attacker's record: damage x (1 - armour / 100),
// times critValue on a critical hit. For the second case that is 100 x 0.75 x 2 = 150. The cases
// use crit 0 or 1 only, so chance cannot change a result.
TEST(kxEffectTest, ArmourAndCriticalHitsShapeTheDamage) {
    struct Case {
        float damage, armor, crit, critValue, expected;
    };
    const Case cases[] = {
        {100, 25, 0, 2, 75},    // armour removes a percentage
        {100, 25, 1, 2, 150},   // a certain critical hit doubles
        {100, 0, 0.f, 5, 100},  // crit 0 never multiplies
        {100, 150, 0, 1, -50},  // armour above 100 heals
        {100, -50, 0, 1, 150},  // negative armour adds
    };
    for (const Case& c : cases) {
        kxEffect attacker, target;
        attacker.damage = c.damage;
        attacker.crit = c.crit;
        attacker.critValue = c.critValue;
        target.armor = c.armor;
        EXPECT_FLOAT_EQ(target.computeDamage(attacker), c.expected) << c.damage << " vs armour " << c.armor;
    }
}

// A second hit neither adds its rate nor its time to what is running. After one second 2 s are
// left, and the new hit lifts that back to 3. The element total does grow, by rate x time: 10 x 3
// twice makes 60, and the second that passed takes nothing off it.
TEST(kxEffectTest, DamageOverTimeDoesNotStack) {
    kxEffect fire, target;
    fire.fireRate = 10;
    fire.fireTime = 3;
    target.applyEffects(fire);
    EXPECT_FLOAT_EQ(target.extendedDamageRate, 10);
    EXPECT_FLOAT_EQ(target.extendedDamageTimeLeft, 3);
    target.update(1);
    target.applyEffects(fire);
    EXPECT_FLOAT_EQ(target.extendedDamageRate, 10) << "the rate stays";
    EXPECT_FLOAT_EQ(target.extendedDamageTimeLeft, 3) << "the longer of 2 and 3 seconds";
    EXPECT_FLOAT_EQ(target.fireAmount, 60) << "the element totals do add up";
    EXPECT_FLOAT_EQ(target.computeExtendedDamage(0.5f), 5);
}

// Within one hit the elements' rates and times are summed, unlike between hits, where the longer
// time wins. Fire resistance 2 halves the fire: the amount is 10 x 2 / 2 = 10 and the rate 5. The
// electro rate counts as 0, but its second still lengthens the total to 4.
TEST(kxEffectTest, ElementsAddUpAndResistanceDivides) {
    kxEffect attacker, target;
    attacker.fireRate = 10;
    attacker.fireTime = 2;
    attacker.iceRate = 4;
    attacker.iceTime = 1;
    attacker.electroRate = -5;  // never below 0
    attacker.electroTime = 1;
    target.fireResist = 2;
    target.applyEffects(attacker);
    EXPECT_FLOAT_EQ(target.fireAmount, 10);
    EXPECT_FLOAT_EQ(target.iceAmount, 4);
    EXPECT_FLOAT_EQ(target.electroAmount, 0);
    EXPECT_FLOAT_EQ(target.extendedDamageRate, 5 + 4);
    EXPECT_FLOAT_EQ(target.extendedDamageTimeLeft, 2 + 1 + 1);
}

// With crit 1 the hit is certain, so the rate is 4 x 3 = 12.
TEST(kxEffectTest, CriticalElementHitRaisesTheRate) {
    kxEffect attacker, target;
    attacker.iceRate = 4;
    attacker.iceTime = 1;
    attacker.crit = 1;
    attacker.critValue = 3;
    target.applyEffects(attacker);
    EXPECT_FLOAT_EQ(target.extendedDamageRate, 12);
}

// The rate is the share of speed that remains, so a lower number is a stronger slow and 1 means
// none. Resistance multiplies it.
TEST(kxEffectTest, SlowIsTheStrongestAndMoveResistWeakensIt) {
    kxEffect slow, target, resistant;
    slow.velocityRate = 0.5f;
    slow.velocityTime = 2;
    target.applyEffects(slow);
    EXPECT_FLOAT_EQ(target.computeMoveVelocityRate(), 0.5f);
    EXPECT_FLOAT_EQ(target.slowTimeLeft, 2);

    resistant.moveResist = 2;
    resistant.applyEffects(slow);
    EXPECT_FLOAT_EQ(resistant.computeMoveVelocityRate(), 1) << "0.5 x 2: no slow";

    kxEffect weaker;
    weaker.velocityRate = 0.8f;
    weaker.velocityTime = 5;
    // Strength and time are judged separately: the lower rate, 0.5, is kept and the longer time,
    // 5, is taken, so the strong slow now lasts as long as the weak one.
    target.applyEffects(weaker);
    EXPECT_FLOAT_EQ(target.slowRate, 0.5f) << "the stronger slow stays";
    EXPECT_FLOAT_EQ(target.slowTimeLeft, 5) << "the time takes the longer";
    target.update(5);
    EXPECT_FLOAT_EQ(target.computeMoveVelocityRate(), 1);
    EXPECT_FLOAT_EQ(target.slowRate, 1) << "reset once the time is over";
}

TEST(kxEffectTest, HealingRunsForItsTimeAndKeepsItsRate) {
    kxEffect healer, target;
    healer.healingRate = 20;
    healer.healingTime = 2;
    // A new record carries one second of slow time; zero leaves healing as the only effect with a
    // time.
    healer.velocityTime = 0;
    target.applyEffects(healer);
    EXPECT_FLOAT_EQ(target.computeHealing(0.5f), 10);
    target.update(2);
    // The time left decides, not the rate: healingRate still reads 20 here, so it alone does not
    // tell whether healing is running.
    EXPECT_FLOAT_EQ(target.computeHealing(0.5f), 0);
    EXPECT_FLOAT_EQ(target.healingRate, 20) << "not reset when the time runs out";
}

TEST(kxEffectTest, ElementTotalsGoWhenTheDamageOverTimeEnds) {
    kxEffect fire, target;
    fire.fireRate = 10;
    fire.fireTime = 1;
    target.applyEffects(fire);
    target.update(0.5f);
    EXPECT_GT(target.fireAmount, 0);
    // Two halves add up to exactly 1 in floating point, so the timer ends on this step.
    target.update(0.5f);
    EXPECT_FLOAT_EQ(target.fireAmount, 0);
    EXPECT_FLOAT_EQ(target.computeExtendedDamage(0.1f), 0);
    EXPECT_FLOAT_EQ(target.extendedDamageRate, 0);
}

// Loading overwrites the whole set: attributes absent from the XML take the loader's defaults,
// which differ from a new record's for velocityTime, 0 against 1. The multipliers critValue and
// moveResist fall back to 1, which changes nothing when multiplied.
TEST(kxEffectTest, NewRecordSlowsForASecondButLoadedOneDoesNot) {
    kxEffect fresh;
    EXPECT_FLOAT_EQ(fresh.velocityTime, 1);
    pugi::xml_document doc;
    doc.load_string(R"(<effects><positive damage="5"/><negative extendedDamageRate="3"/></effects>)");
    fresh.load(doc.document_element());
    EXPECT_FLOAT_EQ(fresh.velocityTime, 0);
    EXPECT_FLOAT_EQ(fresh.damage, 5);
    EXPECT_FLOAT_EQ(fresh.extendedDamageRate, 3);
    EXPECT_FLOAT_EQ(fresh.critValue, 1);
    EXPECT_FLOAT_EQ(fresh.moveResist, 1);
}

TEST(kxEffectTest, ClearEndsWhatRunsAndCopyKeepsTheOwner) {
    kxEffect a, b;
    a.slowRate = 0.3f;
    a.slowTimeLeft = 4;
    a.extendedDamageRate = 7;
    a.extendedDamageTimeLeft = 2;
    a.healingTimeLeft = 3;
    a.damage = 9;
    b.copyFrom(a);
    EXPECT_FLOAT_EQ(b.damage, 9);
    EXPECT_FLOAT_EQ(b.slowRate, 0.3f);
    EXPECT_EQ(b.getOwner(), nullptr);
    // Clearing returns slowRate to 1, full speed, since 0 would mean standing still.
    a.clear();
    EXPECT_FLOAT_EQ(a.slowRate, 1);
    EXPECT_FLOAT_EQ(a.slowTimeLeft, 0);
    EXPECT_FLOAT_EQ(a.extendedDamageRate, 0);
    EXPECT_FLOAT_EQ(a.healingTimeLeft, 0);
    EXPECT_FLOAT_EQ(a.damage, 9) << "attack values stay";
}

TEST(kxEffectTest, RandomBoolFollowsTheProbability) {
    std::srand(11);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) hits += kxEffect::isRandomBool(0.3f) ? 1 : 0;
    // The standard deviation for 10000 draws at 0.3 is about 46, so 200 leaves more than four of
    // them on either side. The two ends must be certain, as the critical hit tests above rely on 0
    // and 1.
    EXPECT_NEAR(hits, 3000, 200);
    EXPECT_FALSE(kxEffect::isRandomBool(0));
    EXPECT_TRUE(kxEffect::isRandomBool(1));
}

}  // namespace
