// Bullets: line and parabolic flights, steering, impact, sector hits and
// kills credited to the shooter.
#include "UnitTestSupport.h"

#include "battle/Bullet.h"
#include "battle/MachineUnit.h"

namespace {

// Fixture with an archer tower at (100, 0) and a walking creep as its target. Tests place the
// creep before they shoot, because a bullet takes its aim point when it is created.
class BulletTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        tower = unit("tower_archer.xml");  // damage 60
        creep = unit("creep_walker.xml");  // health 100, armour 25: a hit takes 45
        tower->setPosition(100, 0);
    }
    // The tower is the shooter, the creep the target and 30 the starting angle in degrees; the
    // file chooses the kind of flight.
    eng::IntrusivePtr<Bullet> shoot(const std::string& file, const eng::Vec2& from) {
        return Bullet::create("units/" + file, tower.get(), creep.get(), 30, from);
    }
    eng::IntrusivePtr<Unit> tower;
    eng::IntrusivePtr<Unit> creep;
};

TEST_F(BulletTest, SetUpTakesTheShootersTargetsAndTheStartGeometry) {
    // Set before the shot, since the bullet takes over the shooter's list when it is created.
    tower->setAllowTargets({UnitLayer::sky});
    creep->setPosition(300, 50);
    auto bullet = shoot("bullet_line.xml", {100, 20});
    ASSERT_TRUE(bullet);
    EXPECT_EQ(bullet->getType(), UnitType::bullet);
    EXPECT_EQ(bullet->getAllowTargets(), std::vector<UnitLayer>{UnitLayer::sky});
    EXPECT_EQ(bullet->getPosition(), eng::Vec2(100, 20));
    EXPECT_FLOAT_EQ(bullet->getRotation(), 30);
    EXPECT_EQ(bullet->getDisplayedAngle(), 30);
    // The drawing order is the negated height on the board: y = 20 gives -20, so a bullet lower
    // down is drawn in front.
    EXPECT_EQ(bullet->getLocalZOrder(), -20);
    EXPECT_EQ(bullet->getTargetPoint(), eng::Vec2(300, 50));
    EXPECT_EQ(bullet->currentStateName(), MachineUnit::kReadyFire);
}

TEST_F(BulletTest, BodyPartAndScatterMoveTheAimPoint) {
    creep->setPosition(300, 0);
    // Read as a pair, 0 across and 40 up, not as a hexadecimal number. The scatter of 20x10 then
    // spreads by half its size either way, so x lies within -10 to 10 and y within 35 to 45.
    creep->getParamCollection()["body"] = "0x40";
    creep->getParamCollection()["random_bullet"] = "20x10";
    auto bullet = shoot("bullet_line.xml", {100, 0});
    const eng::Vec2 offset = bullet->getTargetOffset();
    EXPECT_LE(std::abs(offset.x), 10.f);
    EXPECT_GE(offset.y, 35.f);
    EXPECT_LE(offset.y, 45.f);
}

TEST_F(BulletTest, LineBulletWithinItsRadiusHitsInTheFirstFrame) {
    // Only 5 points from the start, close enough to count as reached in the first update.
    creep->setPosition(105, 0);
    auto bullet = shoot("bullet_line.xml", {100, 0});
    bullet->update(1.f / 60);
    EXPECT_EQ(bullet->currentStateName(), MachineUnit::kDeath);
    EXPECT_EQ(bullet->getPosition(), eng::Vec2(105, 0)) << "on the target point";
    // The armour works as a percentage: 60 less 25 percent is 45, and 100 - 45 leaves 55.
    EXPECT_FLOAT_EQ(creep->getCurrentHealth(), 55);
    EXPECT_EQ(creep->getLastDamager(), bullet.get());
    EXPECT_EQ(bullet->getShooter(), nullptr) << "references dropped after the impact";
    bullet->update(1.f / 60);  // death of 0 s
    EXPECT_EQ(board.deaths, std::vector<Unit*>{bullet.get()});
}

TEST_F(BulletTest, LineBulletFliesAtItsVelocityAndPointsAtItsTarget) {
    creep->setPosition(400, 0);
    auto bullet = shoot("bullet_line.xml", {100, 0});
    // Two halves of a second at 100 points a second take the bullet from x = 100 to 200, still
    // short of the target at 400.
    bullet->update(0.5f);
    bullet->update(0.5f);
    EXPECT_NEAR(bullet->getPosition().x, 200, 0.01);
    EXPECT_FLOAT_EQ(bullet->getRotation(), 0);
    EXPECT_EQ(bullet->getLocalZOrder(), 0);
    EXPECT_EQ(bullet->currentStateName(), MachineUnit::kReadyFire);
}

TEST_F(BulletTest, SteeringBulletFollowsAMovingTarget) {
    creep->setPosition(300, 0);
    auto bullet = shoot("bullet_line.xml", {100, 0});
    bullet->setProperty("steering", "yes");
    // The limit of 200 frames, 10 s of flight, ends the loop if the bullet never arrives; the
    // state check below then fails.
    for (int frame = 0; frame < 200 && bullet->currentStateName() == MachineUnit::kReadyFire; ++frame) {
        // Half a point a frame is 10 points a second, slow enough for the bullet to catch up but
        // too far for a shot at the old place to count.
        creep->setPosition(creep->getPosition() + eng::Vec2(0, 0.5f));
        bullet->update(0.05f);
    }
    EXPECT_EQ(bullet->currentStateName(), MachineUnit::kDeath);
    EXPECT_FLOAT_EQ(creep->getCurrentHealth(), 55);
    EXPECT_GT(creep->getPositionY(), 10) << "the target did move";
}

TEST_F(BulletTest, NonSteeringLineBulletFliesToWhereTheTargetWas) {
    creep->setPosition(300, 0);
    auto bullet = shoot("bullet_line.xml", {100, 0});
    // Moved after the shot: the aim point stays at (300, 0).
    creep->setPosition(300, 200);
    // The flight of 200 points takes 2 s; 100 frames are 5 s, which leaves time for the bullet to
    // die and be reported.
    for (int frame = 0; frame < 100; ++frame) bullet->update(0.05f);
    EXPECT_FLOAT_EQ(creep->getCurrentHealth(), 100) << "a miss";
    EXPECT_EQ(board.deaths, std::vector<Unit*>{bullet.get()}) << "removed as usual";
}

TEST_F(BulletTest, ParabolicBulletArcsAboveTheLineAndLands) {
    creep->setPosition(300, 0);
    auto bullet = shoot("bullet_parabolic.xml", {100, 0});
    EXPECT_FLOAT_EQ(bullet->getParabolicHeight(), 200) << "a height of 0 becomes 200";
    // Half of the flight time of 1 s: x is midway between 100 and 300, and y is at the top of the
    // arc, the full height of 200.
    bullet->update(0.5f);
    EXPECT_NEAR(bullet->getPosition().x, 200, 0.01);
    EXPECT_NEAR(bullet->getPosition().y, 200, 0.01);
    // Positive angles turn clockwise, so a climb to the right is negative.
    EXPECT_LT(bullet->getRotation(), 0) << "rising toward the upper right";
    bullet->update(0.5f);
    EXPECT_EQ(bullet->currentStateName(), MachineUnit::kDeath);
    EXPECT_NEAR(bullet->getPosition().x, 300, 0.01);
    EXPECT_NEAR(bullet->getPosition().y, 0, 0.01);
    EXPECT_FLOAT_EQ(creep->getCurrentHealth(), 55);
}

TEST_F(BulletTest, ParabolicDurationIsRandomUnlessGiven) {
    creep->setPosition(300, 0);
    // The duration is drawn anew for every shot, so one sample would say little about the range.
    for (int i = 0; i < 20; ++i) {
        auto line = shoot("bullet_line.xml", {100, 0});
        EXPECT_GE(line->getParabolicDuration(), 0.6f);
        EXPECT_LT(line->getParabolicDuration(), 1.4f);
    }
    EXPECT_FLOAT_EQ(shoot("bullet_parabolic.xml", {100, 0})->getParabolicDuration(), 1);
}

TEST_F(BulletTest, ParabolicShotAtACreepThatWalkedAwayLandsOnTheEmptyPoint) {
    creep->setPosition(300, 0);
    auto bullet = shoot("bullet_parabolic.xml", {100, 0});
    // The creep leaves during the flight, but the landing point was fixed by the shot.
    creep->setPosition(500, 0);
    bullet->update(0.5f);
    bullet->update(0.5f);
    EXPECT_NEAR(bullet->getPosition().x, 300, 0.01);
    EXPECT_FLOAT_EQ(creep->getCurrentHealth(), 100);
    // Without damage by sector the impact concerns the target alone, and the board is not asked
    // for an attack.
    EXPECT_TRUE(board.sectorAttacks.empty());
}

TEST_F(BulletTest, SectorBulletDamagesWhateverStandsWhereItLands) {
    creep->setPosition(300, 0);
    auto bystander = unit("creep_walker.xml");
    bystander->setPosition(300, 0);
    // The bystander is not the bullet's target, so the sector attack can find it only among the
    // board's units.
    board.units.push_back(bystander);
    auto bullet = shoot("bullet_parabolic.xml", {100, 0});
    // Switched on after creation, which is early enough because the choice is made at the impact.
    bullet->setDamageBySector(true);
    creep->setPosition(500, 0);
    bullet->update(0.5f);
    bullet->update(0.5f);
    EXPECT_EQ(board.sectorAttacks, std::vector<Unit*>{bullet.get()});
    EXPECT_FLOAT_EQ(bystander->getCurrentHealth(), 55) << "the shooter's attack values at impact";
}

TEST_F(BulletTest, KillByABulletCountsForTheShooter) {
    creep->setPosition(105, 0);
    // Below the 45 points of one hit, so a single bullet kills.
    creep->setCurrentHealth(40);
    auto bullet = shoot("bullet_line.xml", {100, 0});
    bullet->update(0.1f);
    EXPECT_LE(creep->getCurrentHealth(), 0);
    EXPECT_EQ(tower->getFrags(), 2) << "the last-damager credit and the kill credit";
    EXPECT_EQ(bullet->getFrags(), 0);
}

TEST_F(BulletTest, ReleasedTargetMakesTheImpactDoNothing) {
    creep->setPosition(105, 0);
    auto bullet = shoot("bullet_line.xml", {100, 0});
    // Drops the bullet's references. The two calls after it take the bullet through to an impact
    // by hand, which has to cope with having no target.
    bullet->clear();
    bullet->start(MachineUnit::kReadyFire);
    bullet->die();
    EXPECT_FLOAT_EQ(creep->getCurrentHealth(), 100);
}

TEST_F(BulletTest, StuckBulletMovesIntoTheTarget) {
    auto layer = eng::Node::create();
    auto holder = eng::Node::create();
    // A stuck bullet looks for a node of this name in its target and becomes its child.
    holder->setName("bullet_node");
    holder->setPosition(0, 30);
    creep->addChild(holder);
    creep->setPosition(105, 0);
    // Creep and bullet share one layer, so the move between parents can be worked out in common
    // coordinates.
    layer->addChild(creep);
    auto bullet = shoot("bullet_line.xml", {100, 0});
    bullet->setProperty("stuck", "yes");
    layer->addChild(bullet);
    bullet->update(0.1f);
    EXPECT_EQ(bullet->getParent(), holder.get());
    EXPECT_EQ(bullet->getLocalZOrder(), -10);
    // The holder stands at (105, 0) + (0, 30) = (105, 30) in the layer, so the impact at (105, 0)
    // is (0, -30) as seen from it.
    EXPECT_EQ(bullet->getPosition(), eng::Vec2(0, -30)) << "the same place, in the holder's coordinates";
}

TEST_F(BulletTest, BulletFiringUnitFiresOneBulletPerTarget) {
    auto second = unit("creep_walker.xml");
    creep->setPosition(400, 0);
    second->setPosition(400, 100);
    // Height and level are set to values that can be recognised later in the bullets.
    tower->setTowerHeight(15);
    tower->setLevel(2);
    tower->capture_targets({creep, second});
    // One update fires at both targets, so two bullets join the board's units.
    tower->update(0.1f);
    ASSERT_EQ(board.units.size(), 2u);
    for (const auto& unit : board.units) {
        // Null for a unit of another class, which the assertion turns into a failed test before
        // the pointer is used.
        auto* bullet = dynamic_cast<Bullet*>(unit.get());
        ASSERT_TRUE(bullet);
        EXPECT_EQ(bullet->getLevel(), 2u);
        // The tower's y of 0, an offset of 10 and the height of 15 add up to 25.
        EXPECT_EQ(bullet->getPosition(), eng::Vec2(100, 25)) << "position + offset + tower height";
        EXPECT_FLOAT_EQ(bullet->getRotation(), 45);
    }
    // The bullets come in the order of the captured targets, so the second one is aimed at the
    // second creep.
    EXPECT_EQ(dynamic_cast<Bullet*>(board.units[1].get())->getBulletTarget(), second.get());
    EXPECT_FLOAT_EQ(creep->getCurrentHealth(), 100) << "no direct damage";
}

}  // namespace
