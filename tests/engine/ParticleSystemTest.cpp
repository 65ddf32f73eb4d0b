// Particle systems: emission counts, lifetimes, finite and endless runs,
// particle files, and randomness kept apart from rand().
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/RecordingRenderer.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"

using namespace eng;

namespace {

const std::string kDir = std::string(PALISADE_FIXTURES) + "/render/";

struct ParticleSystemTest : ::testing::Test {
    void SetUp() override { Director::getInstance().reset(); }
    void TearDown() override { Director::getInstance().reset(); }
    // Steps the system by hand, without the director. The small tolerance keeps rounding in the
    // sum from adding a step; the default dt of 1/8 is exact in binary, so one second is exactly 8
    // updates.
    static void run(ParticleSystem& p, float seconds, float dt = 0.125f) {
        for (float t = 0; t < seconds - 1e-6f; t += dt) p.update(dt);
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToTheTotal) {
    auto p = ParticleSystem::createWithTotalParticles(20);
    // At 8 a second each step of 1/8 s emits one particle. The life of 10 s outlasts the test, so
    // the count falls short of rate times time only because of the cap: 4 s would give 32, the
    // total allows 20.
    p->setEmissionRate(8);
    p->setLife(10);
    run(*p, 1);
    EXPECT_EQ(p->getParticleCount(), 8u);
    run(*p, 1);
    EXPECT_EQ(p->getParticleCount(), 16u);
    run(*p, 2);
    EXPECT_EQ(p->getParticleCount(), 20u);  // capped
    EXPECT_TRUE(p->isActive());             // endless by default
}

TEST_F(ParticleSystemTest, FiniteDurationStopsAndParticlesDieAfterTheirLife) {
    auto p = ParticleSystem::createWithTotalParticles(100);
    p->setEmissionRate(8);
    p->setLife(1);
    p->setDuration(0.5f);
    // Four steps emit four particles, and the last of them uses up the duration.
    run(*p, 0.5f);
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(p->getParticleCount(), 4u);
    run(*p, 0.5f);
    EXPECT_EQ(p->getParticleCount(), 3u);  // no more emission, and the first one's second is up
    // The other three were born one step apart and die one by one within this half second.
    run(*p, 0.5f);
    EXPECT_EQ(p->getParticleCount(), 0u);
    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    // After the reset emission starts over: two steps, two particles.
    run(*p, 0.25f);
    EXPECT_EQ(p->getParticleCount(), 2u);
}

TEST_F(ParticleSystemTest, MotionFollowsSpeedAngleAndGravity) {
    auto p = ParticleSystem::createWithTotalParticles(1);
    // 1000 a second for 0.001 s is one particle at once, and the total of 1 prevents a second.
    p->setEmissionRate(1000);
    p->setLife(10);
    // Angle 0 points along positive x, so one second at speed 100 ends near x = 100.
    p->setAngle(0);
    p->setSpeed(100);
    p->setGravity(Vec2(0, -80));
    p->update(0.001f);  // emit one, barely moved
    run(*p, 1, 0.25f);
    auto pos = p->getParticlePositions();
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_NEAR(pos[0].x, 100, 0.5);
    // Semi-implicit Euler in quarter steps: -80 * (0.25^2) * (1+2+3+4).
    EXPECT_NEAR(pos[0].y, -50, 0.5);
}

TEST_F(ParticleSystemTest, FileSettingsAndAutoRemoval) {
    auto scene = Scene::create();
    auto p = ParticleSystem::create(kDir + "sparks.particles.xml");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->getTotalParticles(), 50u);
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 10);
    EXPECT_FLOAT_EQ(p->getDuration(), 2);
    EXPECT_FLOAT_EQ(p->getLife(), 1.5f);
    EXPECT_EQ(p->getGravity(), Vec2(0, -50));
    EXPECT_TRUE(p->isBlendAdditive());
    EXPECT_EQ(p->getStartColor(), (Color4F{1, 0.8f, 0.2f, 1}));
    EXPECT_TRUE(p->isAutoRemoveOnFinish());
    scene->addChild(p);
    Director::getInstance().runWithScene(scene);
    Director::getInstance().mainLoop(0);
    for (int i = 0; i < 8; ++i) Director::getInstance().mainLoop(0.125f);
    // One second at 10 a second makes about ten; the bound is loose.
    EXPECT_GT(p->getParticleCount(), 5u);
    EXPECT_EQ(p->getParent(), scene.get());

    RecordingRenderer r;
    r.beginFrame({0, 0, 0, 1});
    scene->visit(r, AffineTransform::identity());
    r.endFrame();
    ASSERT_EQ(r.batches.size(), 1u);  // all particles in one call
    EXPECT_EQ(r.batches[0].blend, BlendFunc::Additive);
    // Four corners for each particle.
    EXPECT_EQ(r.batches[0].vertices.size(), 4 * p->getParticleCount());

    // Five more seconds go well past the duration of 2 and the life of 1.5, so the system is empty
    // and has left the scene. The local pointer keeps it readable.
    for (int i = 0; i < 40; ++i) Director::getInstance().mainLoop(0.125f);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_EQ(p->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, BadFilesLogAndGiveNothing) {
    std::vector<std::string> lines;
    auto old = setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    EXPECT_FALSE(ParticleSystem::create(kDir + "illformed.particles.xml"));
    EXPECT_FALSE(ParticleSystem::create(kDir + "no-such.particles.xml"));
    EXPECT_FALSE(ParticleSystem::create(kDir + "good.atlas.xml"));
    setLogSink(old);
    EXPECT_EQ(lines.size(), 3u);
    // An existing system keeps its settings when a file fails.
    auto p = ParticleSystem::createWithTotalParticles(7);
    // This failure logs after the old sink is back, so it does not count among the three lines.
    EXPECT_FALSE(p->initWithFile(kDir + "illformed.particles.xml"));
    EXPECT_EQ(p->getTotalParticles(), 7u);
}

TEST_F(ParticleSystemTest, RandomnessIsItsOwnAndRepeatable) {
    auto make = [] {
        auto p = ParticleSystem::createWithTotalParticles(30);
        p->setEmissionRate(32);
        p->setLife(5);
        p->setAngleVar(180);
        p->setSpeed(50);
        p->setSpeedVar(40);
        p->setPosVar(Vec2(20, 20));
        // The same seed for each system makes two runs comparable.
        p->setRandomSeed(1234);
        return p;
    };
    std::srand(99);
    // Takes the first number after seeding, then seeds again: the later call returns the same
    // number only if nothing drew from the C generator in between.
    int expected = std::rand();
    std::srand(99);
    auto a = make(), b = make();
    run(*a, 1);
    run(*b, 1);
    EXPECT_EQ(std::rand(), expected);  // the C generator was not touched
    // 32 emitted in one second, held to the total of 30.
    ASSERT_EQ(a->getParticleCount(), 30u);
    // The two ran one after the other, so a generator shared between them would have given b
    // different numbers.
    EXPECT_EQ(a->getParticlePositions(), b->getParticlePositions());
    auto c = make();
    // Seeded again before its first update, so all its particles use the new sequence.
    c->setRandomSeed(4321);
    run(*c, 1);
    EXPECT_NE(a->getParticlePositions(), c->getParticlePositions());
}

}  // namespace
