// Shot visuals: one burning effect per target, crystals kept alive by
// repeated shots, the laser's start by the shooter's facing, the bolt's
// thickness by its length, where the crystal and burning-ground files are
// read from, and no draw from the battle's random generator.
#include "BattleScreenTestSupport.h"

#include <cmath>
#include <cstdlib>

#include "battle/Unit.h"
#include "gamescene/ShootsEffects.h"

namespace {

// A creep standing on the board's objects node, burning.
eng::IntrusivePtr<Unit> burningCreep(GameLayer* layer, const eng::Vec2& at) {
    auto creep = layer->getGameBoard().buildCreep("creep_runner");
    // A failed build comes back as null before anything is dereferenced.
    if (!creep) return creep;
    creep->setPosition(at);
    // A fire amount above zero keeps a burning effect going; setting it to 0 puts the fire out.
    creep->getEffect().fireAmount = 5;
    layer->getObjects()->addChild(creep);
    return creep;
}

}  // namespace

TEST_F(BattleScreenTest, ATargetBurnsOnceAndAResistantOneNotForLong) {
    GameLayer* layer = start(0);
    ASSERT_NE(layer, nullptr);
    auto shooter = layer->getGameBoard().buildTower("arrow", 1);
    auto creep = burningCreep(layer, {700, 600});
    ASSERT_TRUE(shooter && creep);
    // The returned vector owns its nodes, so first[0] can still be asked for its parent after the
    // effect has left the layer.
    auto first = ShootsEffectsCreate(shooter.get(), creep.get(), "type:fire");
    ASSERT_EQ(first.size(), 1u);
    for (auto& n : first) layer->addObject(n.get(), 0);
    EXPECT_TRUE(ShootsEffectsCreate(shooter.get(), creep.get(), "type:fire").empty());
    // The fire goes out: the effect leaves and the target may burn again.
    creep->getEffect().fireAmount = 0;
    frames(2);
    EXPECT_EQ(first[0]->getParent(), nullptr);
    creep->getEffect().fireAmount = 5;
    // The count is enough here, so this second effect is never added to the layer.
    EXPECT_EQ(ShootsEffectsCreate(shooter.get(), creep.get(), "type:fire").size(), 1u);

    auto resistant = burningCreep(layer, {900, 600});
    // Resistance doesn't stop the effect from being made: one node is still returned, and it takes
    // itself off the layer within a frame although fireAmount is still 5.
    resistant->getEffect().fireResist = 2;
    auto effect = ShootsEffectsCreate(shooter.get(), resistant.get(), "type:fire");
    ASSERT_EQ(effect.size(), 1u);
    layer->addObject(effect[0].get(), 0);
    frames(1);
    EXPECT_EQ(effect[0]->getParent(), nullptr);
}

TEST_F(BattleScreenTest, RepeatedFreezingShotsKeepTheSameCrystals) {
    GameLayer* layer = start(0);
    ASSERT_NE(layer, nullptr);
    // A freezing tower beside the first route.
    const Route& road = layer->getGameBoard().getCreepsRoutes().front().main;
    ASSERT_GE(road.size(), 2u);
    // Midpoint of the first two route points, raised by 40: points (100, 200) and (300, 200) would
    // give (200, 240). Tower and creep both stand there.
    const eng::Vec2 spot = (road[0].position + road[1].position) / 2 + eng::Vec2(0, 40);
    auto tower = layer->getGameBoard().buildTower("ice", 1);
    auto creep = burningCreep(layer, spot);
    ASSERT_TRUE(tower && creep);
    tower->setPosition(spot);
    auto crystals = ShootsEffectsCreate(tower.get(), creep.get(), "type:ice");
    ASSERT_FALSE(crystals.empty());
    for (auto& n : crystals) layer->addObject(n.get(), 0);
    // Four rounds of 60 frames last longer than the two seconds crystals live without shots, so
    // they survive only if each shot renews them. Such a shot returns an empty list, as there is
    // nothing new to add.
    for (int shot = 0; shot < 4; ++shot) {
        frames(60);  // a shot every second
        EXPECT_TRUE(ShootsEffectsCreate(tower.get(), creep.get(), "type:ice").empty());
    }
    for (auto& n : crystals) EXPECT_NE(n->getParent(), nullptr);
    ASSERT_NE(ShootsEffectsIce::crystalsOf(tower.get()), nullptr);
    // An equal size shows that the repeated shots added no crystals to the tower's record.
    EXPECT_EQ(ShootsEffectsIce::crystalsOf(tower.get())->size(), crystals.size());
    // Without shots they melt after two seconds and the shooter is forgotten.
    frames(140);
    for (auto& n : crystals) EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_EQ(ShootsEffectsIce::crystalsOf(tower.get()), nullptr);
}

TEST_F(BattleScreenTest, TheLaserStartsAtTheOffsetOfTheShootersFacing) {
    GameLayer* layer = start(0);
    ASSERT_NE(layer, nullptr);
    auto shooter = layer->getGameBoard().buildTower("arrow", 1);
    auto creep = burningCreep(layer, {900, 300});
    shooter->setPosition({500, 500});
    // Each positionN holds an offset as XxY, so position1:1x11 means (1, 11). The four offsets
    // differ, so a wrong pick shows up in the result.
    const std::string laser = "type:laser,position0:0x10,position1:1x11,position2:2x12,position3:3x13";
    struct Case { uint32_t angle; eng::Vec2 offset; };
    // Angle 135 picks position1, so the beam starts at (501, 511). Angle 90 shares position0 with
    // angle 0.
    for (Case c : {Case{0, {0, 10}}, Case{135, {1, 11}}, Case{225, {2, 12}}, Case{315, {3, 13}}, Case{90, {0, 10}}}) {
        shooter->getMover().setCurrentAngle(c.angle);
        auto beam = ShootsEffectsCreate(shooter.get(), creep.get(), laser);
        ASSERT_EQ(beam.size(), 1u);
        EXPECT_EQ(beam[0]->getPosition(), eng::Vec2(500, 500) + c.offset) << c.angle;
    }
}

TEST_F(BattleScreenTest, EveryEffectTypeLeavesTheBattlesRandomDrawsAlone) {
    GameLayer* layer = start(0);
    ASSERT_NE(layer, nullptr);
    auto shooter = layer->getGameBoard().buildTower("tesla", 1);
    auto creep = burningCreep(layer, {700, 600});
    shooter->setPosition({650, 580});
    // Seeding comes after the level and units are built, so their draws don't count. The first
    // number after seed 42 is noted and the seed set again; a single std::rand call in between
    // would shift the last check to a later number.
    std::srand(42);
    const int expected = std::rand();
    std::srand(42);
    size_t made = 0;
    for (const char* type : {"bullet", "laser", "lighting", "wildfire", "fire", "ice", "fire_land", "nothing"}) {
        for (auto& n : ShootsEffectsCreate(shooter.get(), creep.get(), std::string("type:") + type + ",duration:1")) {
            layer->addObject(n.get(), 0);
            ++made;
        }
    }
    // Running the frames covers the effects' updates as well as their creation. A draw by anything
    // else in the scene during these frames would fail the test too.
    frames(30);
    EXPECT_GE(made, 7u);
    EXPECT_EQ(std::rand(), expected);
}

TEST_F(BattleScreenTest, TheBoltIsAsMuchThinnerAsItIsLongerBoundOnlyNearNoLength) {
    GameLayer* layer = start(0);
    ASSERT_NE(layer, nullptr);
    auto shooter = layer->getGameBoard().buildTower("tesla", 1);
    auto creep = burningCreep(layer, {900, 500});
    ASSERT_TRUE(shooter && creep);
    shooter->setPosition({500, 500});
    ShootsEffectsLighting* bolt = nullptr;
    auto made = ShootsEffectsCreate(shooter.get(), creep.get(), "type:lighting,offset:0x0");
    for (auto& n : made) bolt = bolt ? bolt : dynamic_cast<ShootsEffectsLighting*>(n.get());
    ASSERT_NE(bolt, nullptr);
    const float width = bolt->getContentSize().width;
    ASSERT_GT(width, 0);
    // Stretched to 0.625 of its picture (distance 60 for a picture 96 long)
    // it is 1.6 times as thick; at 4 times its picture, a quarter.
    for (float stretch : {0.625f, 0.2f, 1.f, 4.f}) {
        creep->setPosition(eng::Vec2(500 + stretch * width, 500));
        bolt->update(0);
        EXPECT_NEAR(bolt->getScaleX(), stretch, 1e-4f) << stretch;
        EXPECT_NEAR(bolt->getScaleY(), 1 / stretch, 1e-3f) << stretch;
    }
    creep->setPosition({500, 500});
    bolt->update(0);
    EXPECT_EQ(bolt->getScaleX(), 0.f);
    EXPECT_TRUE(std::isfinite(bolt->getScaleY()));
    EXPECT_LE(bolt->getScaleY(), 10.f);
}

TEST_F(BattleScreenTest, CrystalsAndBurningGroundReadTheirFilesBesideTheTowers) {
    ASSERT_NE(start(0), nullptr);
    auto crystal = ShootsEffectsIce::create(nullptr, {100, 100}, 2);
    auto ground = ShootsEffectsFireLand::create({100, 100}, 4);
    ASSERT_TRUE(crystal && ground);
    EXPECT_EQ(crystal->getXmlPath(), "ini/units/towers/freeze_effect.xml");
    EXPECT_EQ(ground->getXmlPath(), "ini/units/towers/tesla_effect.xml");
    // The shipped files give both a picture.
    EXPECT_NE(crystal->getTexture(), nullptr);
    EXPECT_NE(ground->getTexture(), nullptr);
}

namespace {

// Shot-effect node files over tests/fixtures/gamescene/shoteffects: the
// freezing crystal only in the earlier place, the burning ground in both.
class ShotEffectFilesTest : public ScreenTestBase {
protected:
    ShotEffectFilesTest() : ScreenTestBase(std::string(PALISADE_FIXTURES) + "/gamescene/shoteffects", Log::drop) {}
    void dropSingletons() override {}
};

}  // namespace

TEST_F(ShotEffectFilesTest, AFileOnlyInTheEarlierPlaceIsStillReadAndTheNewPlaceWins) {
    auto crystal = ShootsEffectsIce::create(nullptr, {0, 0}, 2);
    auto ground = ShootsEffectsFireLand::create({0, 0}, 4);
    ASSERT_TRUE(crystal && ground);
    EXPECT_FLOAT_EQ(crystal->getScaleX(), 0.25f);
    EXPECT_FLOAT_EQ(ground->getScaleX(), 0.75f);
}
