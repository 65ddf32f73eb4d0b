// Burning ground: emitter placement, settings and lifetime.
#include <gtest/gtest.h>

#include "gamescene/Fire.h"
#include "gamescene/FireCircle.h"
#include "gamescene/FireGroove.h"
#include "gamescene/WildFire.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

// The source stands at (100, 100) with z order 5 in a layer of the running scene; the positions
// and orders expected below follow from these numbers. The scene has to run because the growth and
// removal of the fire advance with the director's main loop.
class WildFireTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance().reset();
        scene = eng::Scene::create();
        layer = eng::Node::create();
        source = eng::Node::create();
        source->setPosition(100, 100);
        scene->addChild(layer);
        layer->addChild(source, 5);
        eng::Director::getInstance().runWithScene(scene);
    }
    void TearDown() override { eng::Director::getInstance().reset(); }

    eng::IntrusivePtr<eng::Scene> scene;
    eng::IntrusivePtr<eng::Node> layer;
    eng::IntrusivePtr<eng::Node> source;
};

TEST_F(WildFireTest, Create45PlacesTheTrailAboveAndTheGroundBelowTheSource) {
    auto fire = WildFire::create45(source.get(), layer.get());
    ASSERT_TRUE(fire);
    FireGroove* groove = fire->getGroove();
    FireCircle* circle = fire->getCircle();
    // The trail sits at the source plus (-3, 32), and its order of 6 is one above the source's 5.
    EXPECT_EQ(groove->getPosition(), eng::Vec2(97, 132));
    EXPECT_EQ(groove->getLocalZOrder(), 6);
    EXPECT_FLOAT_EQ(groove->getAngle(), -60);
    EXPECT_FLOAT_EQ(groove->getLife(), 2.15f);
    EXPECT_EQ(groove->getTotalParticles(), 150u);
    EXPECT_FLOAT_EQ(groove->getDuration(), 4);
    EXPECT_EQ(circle->getPosition(), eng::Vec2(140, 50));
    // 5 - 1000 = -995 puts the ground fire far below the source and whatever else stands near it
    // in the layer.
    EXPECT_EQ(circle->getLocalZOrder(), -995);
    EXPECT_FLOAT_EQ(circle->getGlobalZOrder(), -1);
    EXPECT_EQ(circle->getTotalParticles(), 160u);
    // The ground starts at scale 0 and is invisible until it grows, as the lifetime test below
    // follows step by step.
    EXPECT_FLOAT_EQ(circle->getScale(), 0);
    EXPECT_TRUE(groove->isBlendAdditive());
}

TEST_F(WildFireTest, LowerVariantsPutTheTrailBelowWithHalfLife) {
    auto fire = WildFire::create225(source.get(), layer.get());
    EXPECT_EQ(fire->getGroove()->getLocalZOrder(), 5 - 1000);
    EXPECT_FLOAT_EQ(fire->getGroove()->getLife(), 2.15f * 0.5f);
    EXPECT_FLOAT_EQ(fire->getGroove()->getAngle(), 210);
    // The ground lies at the source plus (-40, 0); each direction has an offset of its own.
    EXPECT_EQ(fire->getCircle()->getPosition(), eng::Vec2(60, 100));
}

TEST_F(WildFireTest, GroundGrowsAfterItsDelayAndAllGoesAfterTenSeconds) {
    auto fire = WildFire::create315(source.get(), layer.get());
    // This reference keeps the circle alive after the layer lets go of it, so its parent can still
    // be checked at the end.
    eng::IntrusivePtr<FireCircle> circle = fire->getCircle();
    const size_t before = layer->getChildrenCount();
    for (int i = 0; i < 60; ++i) eng::Director::getInstance().mainLoop(1.f / 60);  // 1 s: the delay
    EXPECT_NEAR(circle->getScale(), 0, 0.02);
    for (int i = 0; i < 120; ++i) eng::Director::getInstance().mainLoop(1.f / 60);  // grown over 2 s
    EXPECT_NEAR(circle->getScale(), 1, 0.02);
    // While it grows, the ground also moves 80 to the right of its starting x of 140.
    EXPECT_NEAR(circle->getPositionX(), 140 + 80, 1);
    // 480 more frames make 60 + 120 + 480 = 660, or 11 s, which is past the end at 10 s.
    for (int i = 0; i < 480; ++i) eng::Director::getInstance().mainLoop(1.f / 60);
    EXPECT_EQ(layer->getChildrenCount(), before - 3);
    EXPECT_EQ(circle->getParent(), nullptr);
}

TEST_F(WildFireTest, FireBurnsOnTheNodeWithoutEnd) {
    WildFire::createFire(source.get());
    ASSERT_EQ(source->getChildrenCount(), 1u);
    auto* fire = dynamic_cast<Fire*>(source->getChildren().front().get());
    ASSERT_TRUE(fire);
    // The fire is a child of the source, so this position counts from the source and not from the
    // layer.
    EXPECT_EQ(fire->getPosition(), eng::Vec2(70, 102));
    EXPECT_EQ(fire->getLocalZOrder(), 101);
    EXPECT_EQ(fire->getTotalParticles(), 50u);
    EXPECT_FLOAT_EQ(fire->getLife(), 1.35f);
    EXPECT_FLOAT_EQ(fire->getDuration(), eng::ParticleSystem::kDurationInfinity);
}

TEST_F(WildFireTest, CircleParticlesFollowTheArea) {
    // A larger area gets more particles, but never fewer than 100: a 10 by 10 area and one with a
    // negative side both end at that floor.
    EXPECT_EQ(FireCircle::particlesFor({80, 40}), 160u);
    EXPECT_EQ(FireCircle::particlesFor({10, 10}), 100u);
    EXPECT_EQ(FireCircle::particlesFor({-5, 10}), 100u);
}

}  // namespace
