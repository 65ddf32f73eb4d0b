// The battle's own commands in unit event lists: split creeps, area damage
// and healing, lives, burning ground and kills, played on a real board.
#include "BoardTestSupport.h"

#include <cmath>

#include "battle/BoardEvents.h"
#include "battle/EventAreaDamage.h"
#include "battle/EventCreateUnit.h"
#include "battle/EventKillTarget.h"
#include "battle/EventPlayerDamage.h"
#include "battle/EventWaveGenerator.h"
#include "battle/EventWildFire.h"
#include "gamescene/BattleScreenTypes.h"
#include "gamescene/WildFire.h"

namespace {

// Fixture for commands that reach beyond their own unit. A test runs a named event list directly
// on a unit, or lets a death or a skill timer set it off during board steps.
class BoardEvents : public BoardTest {
protected:
    // The base set-up comes first because it resets the shared state; the names must be booked
    // before units that use them are loaded.
    void SetUp() override {
        BoardTest::SetUp();
        bookBoardEvents();
        // The fire is drawn by the battle screen.
        bookBattleScreenTypes();
    }
    // The unit gets its position before it joins the board. The returned pointer shares ownership,
    // so a test can read the unit after its death.
    eng::IntrusivePtr<Unit> put(const std::string& directory, const std::string& file, eng::Vec2 at) {
        auto u = Unit::create(directory, file);
        u->setPosition(at);
        board.addUnit(u);
        return u;
    }
    // Picks by type and compares addresses. The pointers are borrowed from the board, so call this
    // again after a step that may remove units.
    std::vector<Unit*> creepsBut(const Unit* except) const {
        std::vector<Unit*> out;
        for (const auto& u : board.getUnits())
            if (u.get() != except && u->getType() == UnitType::creep) out.push_back(u.get());
        return out;
    }
};

TEST_F(BoardEvents, AllSevenCommandsAreBookedWithTheirClasses) {
    EXPECT_TRUE(Factory::shared().build<EventCreateUnit>("createunit"));
    EXPECT_TRUE(Factory::shared().build<EventWildFire>("createwildfire"));
    EXPECT_TRUE(Factory::shared().build<EventAreaDamage>("areadamage"));
    EXPECT_TRUE(Factory::shared().build<EventWaveGenerator>("wavegenerator"));
    EXPECT_TRUE(Factory::shared().build<EventPlayerDamage>("playerdamage"));
    EXPECT_TRUE(Factory::shared().build<EventKillTarget>("killtarget"));
    EXPECT_TRUE(Factory::shared().isBooked("areahealing"));

    auto create = Factory::shared().build<EventCreateUnit>("createunit");
    create->setParam("units", "a,b");
    // A second units parameter adds to the list, and empty pieces are dropped: "a,b" and then
    // ",c," give a, b, c.
    create->setParam("units", ",c,");
    create->setParam("radius", "12.5");
    EXPECT_EQ(create->getUnits(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FLOAT_EQ(create->getRadius(), 12.5f);
    auto kill = Factory::shared().build<EventKillTarget>("killtarget");
    kill->setParam("target", "gate");
    EXPECT_EQ(kill->getVictim(), "gate");
    EXPECT_EQ(kill->getPathToTarget(), "") << "the victim's name is not a path";
}

// The parent walks 3.5 s at 100 points a second, from 100 to about 450, so only the points 700 and
// 1000 are left. The new creeps must take over that rest, the cost, the rate and the colour.
TEST_F(BoardEvents, SplitCreepsStandOnACircleAndWalkTheRestOfTheRoute) {
    start();
    setLives(10);  // the level goes on
    Route route;
    for (float x : {100.f, 400.f, 700.f, 1000.f}) route.emplace_back(eng::Vec2(x, 300));
    board.createCreep("splitter", route, route.front().position, 17, 1.5f, eng::Color3B(10, 20, 30));
    // New units go to the end of the list, so back() is the creep just created. The copied pointer
    // keeps it alive for creepsBut after its death.
    auto parent = board.getUnits().back();
    step(0.1f, 35);  // 100 points a second: past the point at 400
    const eng::Vec2 at = parent->getPosition();
    ASSERT_GT(at.x, 400);
    const Route rest = parent->getMover().getRoute();
    ASSERT_EQ(rest.size(), 2u);

    parent->setCurrentHealth(0);
    // One millisecond is enough for the board to act on the zero health, but too short for the new
    // creeps to leave their circle.
    step(0.001f);
    const std::vector<Unit*> split = creepsBut(parent.get());
    ASSERT_EQ(split.size(), 3u);
    std::vector<float> angles;
    for (Unit* c : split) {
        const eng::Vec2 v = c->getPosition() - at;
        EXPECT_NEAR(v.length(), 30, 0.5f) << "on the circle, not flattened";
        angles.push_back(std::atan2(v.y, v.x) * 180 / 3.14159265f);
        EXPECT_EQ(c->getName(), "");
        EXPECT_EQ(c->getCost(), 17u);
        EXPECT_FLOAT_EQ(c->getRate(), 1.5f);
        EXPECT_FLOAT_EQ(c->getHealth(), 150);
        EXPECT_EQ(c->getColor(), eng::Color3B(10, 20, 30));
        const Route& own = c->getMover().getRoute();
        ASSERT_EQ(own.size(), rest.size());
        for (size_t i = 0; i < own.size(); ++i) EXPECT_LE(own[i].position.distance(rest[i].position), 3);
        EXPECT_EQ(c->currentStateName(), MachineUnit::kMove);
    }
    for (size_t i = 1; i < angles.size(); ++i) {
        // Three creeps stand 360 / 3 = 120 degrees apart. Adding 720 keeps the remainder positive:
        // from 150 to -90 the difference is -240, which becomes 480 and then 120.
        float gap = std::fmod(angles[i] - angles[i - 1] + 720, 360.f);
        EXPECT_NEAR(gap, 120, 0.5f);
    }
    // They walk on from where they appeared.
    step(0.1f, 5);
    for (Unit* c : creepsBut(parent.get())) EXPECT_GT(c->getPosition().x, at.x - 30);
}

TEST_F(BoardEvents, ACreepDyingAtTheEndOfItsRouteSplitsIntoCreepsThatFinishToo) {
    start();
    setLives(10);
    Route route;
    route.emplace_back(eng::Vec2(100, 300));
    board.createCreep("splitter", route, route.front().position, 5, 1, eng::Color3B::white());
    auto parent = board.getUnits().back();
    // Without points the parent has no rest of a route to hand on, yet its creeps must finish
    // within the 2 s stepped below.
    parent->getMover().getRoute().clear();
    parent->setCurrentHealth(0);
    step(0.1f);
    ASSERT_EQ(creepsBut(parent.get()).size(), 3u);
    step(0.1f, 20);
    EXPECT_TRUE(creepsBut(parent.get()).empty()) << "none stands for ever at the end";
}

TEST_F(BoardEvents, AreaDamageSparesTheTypeItPosesAs) {
    struct Case {
        const char* event;
        bool creepsHit, towerHit;
    };
    for (const Case& c : {Case{"boom", true, false}, Case{"boom_as_creep", false, true}}) {
        SCOPED_TRACE(c.event);
        board.clear();
        auto owner = put("ini/units", "eventful.xml", {500, 400});
        // The command borrows the owner's radius, type and sector angle for the hit. A distinctive
        // radius of 7 shows whether it is put back.
        owner->setRadius(7);
        // Height counts 1.5 times: near is 60 across and 45 down, a distance of 75 and inside 100,
        // while far comes to about 108.
        auto near = put("ini/units", "creep_free.xml", {560, 430});
        auto far = put("ini/units", "creep_free.xml", {560, 460});  // 60 across, 1.5 x 60 down: outside 100
        auto tower = put("ini/units/towers", "gun1.xml", {440, 400});
        auto barrel = put("ini/units", "barrel.xml", {500, 360});
        owner->runEvent(c.event);
        // creep.xml has armour 20: 10 points become 8.
        EXPECT_FLOAT_EQ(owner->getCurrentHealth(), 100) << "the owner poses as what it spares";
        EXPECT_FLOAT_EQ(near->getCurrentHealth(), c.creepsHit ? 92 : 100);
        EXPECT_FLOAT_EQ(far->getCurrentHealth(), 100);
        EXPECT_FLOAT_EQ(tower->getCurrentHealth(), c.towerHit ? 90 : 100);
        EXPECT_FLOAT_EQ(barrel->getCurrentHealth(), 40) << "barricades are hit either way";
        EXPECT_FLOAT_EQ(owner->getRadius(), 7) << "the pose ends with the hit";
        EXPECT_EQ(owner->getType(), UnitType::creep);
        EXPECT_FLOAT_EQ(owner->getDamageBySectorAngle(), 0);
    }
}

// The creep stands 20 away, nearer than the tower that gains 30, so its type keeps it from being
// healed. The far tower is 300 away.
TEST_F(BoardEvents, AreaHealingTreatsTowersOnly) {
    auto healer = put("ini/units", "tower_healer.xml", {500, 400});
    auto tower = put("ini/units/towers", "gun1.xml", {560, 400});
    auto farTower = put("ini/units/towers", "gun1.xml", {800, 400});
    auto creep = put("ini/units", "creep_free.xml", {520, 400});
    tower->setCurrentHealth(50);
    farTower->setCurrentHealth(50);
    creep->setCurrentHealth(50);
    healer->runEvent("heal");
    EXPECT_FLOAT_EQ(tower->getCurrentHealth(), 80);
    EXPECT_FLOAT_EQ(farTower->getCurrentHealth(), 50);
    EXPECT_FLOAT_EQ(creep->getCurrentHealth(), 50);
    EXPECT_EQ(healer->getType(), UnitType::support);
}

TEST_F(BoardEvents, PlayerDamageCostsOneLifeAndANegativeDamageGivesLives) {
    setLives(10);
    // The base unit's own events note each change of lives. The log is emptied before each
    // command, so each comparison sees one change: 10 - 1 = 9, then 9 + 2 = 11.
    board.addUnit(Unit::create("ini/units", "base_plain.xml"));
    auto owner = put("ini/units", "eventful.xml", {500, 400});
    BoardRecordEvent::log().clear();
    owner->runEvent("hurt");
    EXPECT_EQ(lives(), 9);
    EXPECT_EQ(BoardRecordEvent::log(), (std::vector<std::string>{"plain:on_leveldamage"}));
    BoardRecordEvent::log().clear();
    owner->runEvent("give_two");
    EXPECT_EQ(lives(), 11);
    EXPECT_EQ(BoardRecordEvent::log(), (std::vector<std::string>{"plain:on_leveladdlife"}));
}

TEST_F(BoardEvents, BurningGroundGoesOnlyInTheFourDiagonals) {
    auto layer = eng::Node::create();
    auto owner = Unit::create("ini/units", "eventful.xml");
    // The owner needs a parent here, because the fire's nodes are added beside it in the layer.
    layer->addChild(owner);
    const size_t before = layer->getChildren().size();
    owner->runEvent("fire90");
    EXPECT_EQ(layer->getChildren().size(), before) << "direction 90 does nothing";
    owner->runEvent("fire315");
    int fires = 0;
    for (const auto& child : layer->getChildren()) fires += dynamic_cast<WildFire*>(child.get()) != nullptr;
    EXPECT_EQ(fires, 1);
    EXPECT_EQ(layer->getChildren().size(), before + 3) << "the fire, its trail and its patch";

    const size_t own = owner->getChildren().size();
    owner->runEvent("burn");
    EXPECT_EQ(owner->getChildren().size(), own + 1) << "a fire on the unit itself";
}

TEST_F(BoardEvents, KillTargetSetsTheVictimsHealthToZero) {
    start();
    auto owner = put("ini/units", "eventful.xml", {500, 400});
    auto victim = put("ini/units", "creep_free.xml", {600, 400});
    victim->setName("victim");
    auto first = put("ini/units", "creep_free.xml", {700, 400});
    // Neither command finds a victim: the first names an absent unit, and the owner has captured
    // no target for the second.
    owner->runEvent("kill_missing");
    owner->runEvent("kill_first");  // no targets yet
    EXPECT_FLOAT_EQ(victim->getCurrentHealth(), 100);
    EXPECT_FLOAT_EQ(first->getCurrentHealth(), 100);

    owner->capture_targets({first});
    owner->runEvent("kill_first");
    EXPECT_FLOAT_EQ(first->getCurrentHealth(), 0);
    owner->runEvent("kill_named");
    EXPECT_FLOAT_EQ(victim->getCurrentHealth(), 0);
    // The command only sets the health; the board moves the creeps to its dying list when it
    // steps.
    step(0.01f);
    EXPECT_TRUE(dying(victim.get()));
    EXPECT_TRUE(dying(first.get()));
}

TEST_F(BoardEvents, ATowerSkillRunsBattleCommandsOnItsTimer) {
    start();
    auto tower = put("ini/units", "executioner.xml", {500, 400});
    ASSERT_EQ(tower->getSkills().size(), 1u);
    auto a = put("ini/units", "creep_free.xml", {560, 400});
    auto b = put("ini/units", "creep_free.xml", {580, 400});
    a->setProperty("velocity", "0");
    b->setProperty("velocity", "0");
    step(0.25f, 12);  // 3 s: not yet over the period
    EXPECT_FLOAT_EQ(a->getCurrentHealth(), 100);
    step(0.25f);
    EXPECT_FLOAT_EQ(a->getCurrentHealth(), 0);
    EXPECT_FLOAT_EQ(b->getCurrentHealth(), 100);
    // Twelve steps were too few for the first kill but suffice for the second, 6.25 s in all: time
    // left over from one period counts towards the next.
    step(0.25f, 12);
    EXPECT_FLOAT_EQ(b->getCurrentHealth(), 0);
}

}  // namespace

// Clearing puts units to sleep, which here adds units to the very list being emptied. The board
// must still end with none, including those born during the clearing.
TEST_F(BoardEvents, ClearingABoardWhoseUnitsSpawnAsTheyFallAsleepIsSafe) {
    start();
    setLives(10);
    Route route;
    for (float x : {100.f, 400.f, 700.f}) route.emplace_back(eng::Vec2(x, 300));
    for (int i = 0; i < 8; ++i)
        board.createCreep("sleep_spawner", route, route.front().position, 1, 1, eng::Color3B::white());
    step(0.1f, 3);
    ASSERT_GE(board.getUnits().size(), 8u);
    board.clear();
    EXPECT_TRUE(board.getUnits().empty());
}
