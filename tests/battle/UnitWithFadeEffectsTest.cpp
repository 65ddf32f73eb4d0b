// The element tints of creeps.
#include "UnitTestSupport.h"

#include "battle/UnitWithFadeEffects.h"

namespace {

// Drives a creep with element tints through update() and checks the colour it shows. The tests
// write element amounts and the remaining damage time into getEffect(), and each update then
// advances the pulse, picks the element to show and sets the colour. The tint lasts only while
// damage over time is running; after that the creep gets back the colour it had before.
class UnitWithFadeEffectsTest : public UnitTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it points the data root at the fixtures, without
        // which the creep's file would not be found.
        UnitTest::SetUp();
        creep = UnitWithFadeEffects::create("units", "creep_fade.xml");
        ASSERT_TRUE(creep);
        // The own colour is neither white nor a tint, so a return to it cannot be mistaken for a
        // point of the pulse.
        creep->setColor(eng::Color3B{10, 20, 30});
    }
    eng::IntrusivePtr<UnitWithFadeEffects> creep;
};

TEST_F(UnitWithFadeEffectsTest, TintColoursComeFromTheDefinition) {
    EXPECT_EQ(creep->getTint(UnitWithFadeEffects::kFire), (eng::Color3B{255, 0, 0}));
    EXPECT_EQ(creep->getTint(UnitWithFadeEffects::kIce), (eng::Color3B{0, 0, 255}));
    EXPECT_EQ(creep->getTint(UnitWithFadeEffects::kElectro), (eng::Color3B{255, 255, 0}));
    EXPECT_TRUE(creep->isCascadeColorEnabled());
}

TEST_F(UnitWithFadeEffectsTest, BurningPulsesFromWhiteToTheTintAndBack) {
    auto& e = creep->getEffect();
    e.extendedDamageTimeLeft = 10;
    e.fireAmount = 30;
    creep->update(0.25f);
    EXPECT_TRUE(creep->isShowing(UnitWithFadeEffects::kFire));
    // A pulse takes one second. At 0.25 s it is halfway to red, so green and blue are 127, half of
    // 255 cut to a whole number; at 0.5 s the tint is full and at 1 s it is white again.
    EXPECT_EQ(creep->getColor(), (eng::Color3B{255, 127, 127}));
    creep->update(0.25f);
    EXPECT_EQ(creep->getColor(), (eng::Color3B{255, 0, 0}));
    creep->update(0.5f);
    EXPECT_EQ(creep->getColor(), (eng::Color3B{255, 255, 255}));
}

TEST_F(UnitWithFadeEffectsTest, SeveralElementsTakeTurnsAfterEachPulse) {
    auto& e = creep->getEffect();
    e.extendedDamageTimeLeft = 10;
    e.fireAmount = 30;
    e.iceAmount = 30;
    std::vector<bool> fireShown;
    for (int frame = 0; frame < 6; ++frame) {
        creep->update(0.4f);
        fireShown.push_back(creep->isShowing(UnitWithFadeEffects::kFire));
        // Exactly one of the two elements shows in every frame, including the frame of the change.
        EXPECT_NE(creep->isShowing(UnitWithFadeEffects::kFire), creep->isShowing(UnitWithFadeEffects::kIce));
    }
    // Fire's phase passes 1 in the third frame; ice then shows until its own
    // phase passes 1 in the sixth.
    EXPECT_EQ(fireShown, (std::vector<bool>{true, true, false, false, false, true}));
}

TEST_F(UnitWithFadeEffectsTest, ResistedElementShowsNoTint) {
    auto& e = creep->getEffect();
    e.extendedDamageTimeLeft = 10;
    e.electroAmount = 30;  // electro resist is 2
    creep->update(0.25f);
    EXPECT_FALSE(creep->isShowing(UnitWithFadeEffects::kElectro));
    // The colour is not even set to white: without an element to show, the pulse leaves the
    // creep's own colour alone.
    EXPECT_EQ(creep->getColor(), (eng::Color3B{10, 20, 30}));
}

TEST_F(UnitWithFadeEffectsTest, OwnColourReturnsWhenTheDamageOverTimeEnds) {
    auto& e = creep->getEffect();
    e.extendedDamageTimeLeft = 0.5f;
    e.fireAmount = 30;
    creep->update(0.25f);
    EXPECT_NE(creep->getColor(), (eng::Color3B{10, 20, 30}));
    creep->update(0.25f);
    // The second update uses up the 0.5 s. The element amount is cleared with it, so an old amount
    // cannot bring the tint back when new damage over time begins.
    EXPECT_FLOAT_EQ(e.fireAmount, 0);
    EXPECT_EQ(creep->getColor(), (eng::Color3B{10, 20, 30}));
    EXPECT_FALSE(creep->isShowing(UnitWithFadeEffects::kFire));
}

}  // namespace
