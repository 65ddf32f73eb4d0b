// Health, damage intake, frags and the per-frame update of a unit.
#include "UnitTestSupport.h"

#include "battle/MachineUnit.h"

namespace {

// These tests drive a unit through its public calls, mostly setCurrentHealth, applyDamageToTarget,
// update and die, and watch health, indicators, frags and recorded events. Damage runs from the
// shooter's effect through the target's armour into its current health, and a kill is credited
// back to the shooter. Effects over time live in the record returned by getEffect(), which the
// tests fill by reference and update() then consumes. Where a unit needs others, it finds them
// through the board of the fixture, so those units must be put into board.units first.
class UnitHealthTest : public UnitTest {};

TEST_F(UnitHealthTest, SetRateScalesHealthAndTheBar) {
    auto u = unit("tower_volley.xml");
    // The rate multiplies the full health and the current health alike: 100 x 2 = 200, so the unit
    // stays at a full bar.
    u->setRate(2);
    EXPECT_FLOAT_EQ(u->getHealth(), 200);
    EXPECT_FLOAT_EQ(u->getCurrentHealth(), 200);
    IndicatorNode* bar = u->getHealthIndicator();
    EXPECT_FLOAT_EQ(bar->getProgress(), 1);
    EXPECT_FALSE(bar->isVisible()) << "a full bar is hidden";
    u->setCurrentHealth(100);
    // Progress is current over full health after the rate, 100 / 200 = 0.5, and not a share of the
    // unscaled 100.
    EXPECT_FLOAT_EQ(bar->getProgress(), 0.5f);
    EXPECT_FLOAT_EQ(bar->getForeground()->getScaleX(), 15);
    EXPECT_TRUE(bar->isVisible());
    // The bar is hidden at both ends, when full and when empty, and shows only in between.
    u->setCurrentHealth(0);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(UnitHealthTest, HealthTenthEventsRunOnlyWhenTheTenthChanges) {
    auto u = unit("tower_volley.xml");  // health 100
    // The list also holds on_health_10, which no step expects: an event run by mistake at health
    // 96 would then appear in the log.
    recordEvents(u.get(), {"on_health_9", "on_health_10", "on_health_6", "on_health_3", "on_health_2", "on_health_0", "on_health_12"});
    struct Step {
        float health;
        const char* event;  // null: nothing runs
    };
    // Tenths round to the nearest, halves away from zero: 0.96 is still 10.
    const Step steps[] = {{96, nullptr},        {94, "on_health_9"}, {91, nullptr},       {55, "on_health_6"},
                          {25, "on_health_3"},  {24, "on_health_2"}, {21, nullptr},       {0, "on_health_0"},
                          {120, "on_health_12"}};
    // This sets the remembered tenth to 10 before the first step. Each step is judged against the
    // tenth the step before it left, so the order of the table matters: 91 is silent because 94
    // already gave 9.
    u->setCurrentHealth(100);
    for (const Step& step : steps) {
        RecordEvent::log().clear();
        u->setCurrentHealth(step.health);
        if (step.event) {
            EXPECT_EQ(RecordEvent::log(), std::vector<std::string>{step.event}) << "health " << step.health;
        } else {
            EXPECT_TRUE(RecordEvent::log().empty()) << "health " << step.health;
        }
    }
}

TEST_F(UnitHealthTest, HealthObserversHearEveryChange) {
    auto u = unit("tower_volley.xml");
    std::vector<std::pair<float, float>> heard;
    u->getHealthObservers().add(1, [&](float h, float full) { heard.emplace_back(h, full); });
    u->setRate(1.5f);
    u->setCurrentHealth(30);
    // Two changes give two reports, one for the rate and one for the health. The second carries
    // the current health and the scaled full health, 100 x 1.5 = 150.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1], std::make_pair(30.f, 150.f));
}

TEST_F(UnitHealthTest, KillingHitCreditsTheShooterTwiceAndFragLevelRunsOnTheWay) {
    auto tower = unit("tower_volley.xml");  // damage 10
    auto creep = unit("creep_walker.xml");  // armour 25, health 100
    recordEvents(tower.get(), {"fraglevel_1"});
    for (int i = 0; i < 49; ++i) tower->incFrag();
    // Armour of 25% turns the tower's 10 damage into 7.5, so this health makes the hit bring the
    // creep exactly to 0.
    creep->setCurrentHealth(7.5f);
    tower->applyDamageToTarget(creep.get());
    EXPECT_FLOAT_EQ(creep->getCurrentHealth(), 0);
    EXPECT_EQ(creep->getLastDamager(), tower.get());
    // 49 frags from the loop and two for the killing hit make 51. The recorder was added before
    // the loop, so the single fraglevel_1 counted below covers the whole climb.
    EXPECT_EQ(tower->getFrags(), 51);
    EXPECT_EQ(countOf("fraglevel_1"), 1);
    EXPECT_EQ(board.effects, std::vector<std::string>{""}) << "the hit visual is asked for";

    // The board lets the creep die; a late hit credits one more and leaves health alone.
    creep->die();
    ASSERT_TRUE(creep->isDead());
    tower->applyDamageToTarget(creep.get());
    EXPECT_EQ(tower->getFrags(), 52);
    EXPECT_FLOAT_EQ(creep->getCurrentHealth(), 0);
}

TEST_F(UnitHealthTest, NonKillingHitCreditsNothing) {
    auto tower = unit("tower_volley.xml");
    auto creep = unit("creep_walker.xml");
    tower->applyDamageToTarget(creep.get());
    EXPECT_FLOAT_EQ(creep->getCurrentHealth(), 92.5f) << "10 less 25% armour";
    EXPECT_EQ(tower->getFrags(), 0);
}

// Keeps the damage values handed to on_damage in the order they arrive. The override does not call
// the one in Unit.
class DamageProbe : public Unit {
public:
    void on_damage(float damage) override { damages.push_back(damage); }
    std::vector<float> damages;
};

TEST_F(UnitHealthTest, DamageToADeadUnitRecordsTheShooterAndRunsOnDamageOnly) {
    auto tower = unit("tower_volley.xml");
    // Unit::create would build a plain Unit, so the probe is constructed here and given its
    // definition through init.
    eng::IntrusivePtr<DamageProbe> creep(new DamageProbe());
    ASSERT_TRUE(creep->init("units", "creep_walker.xml"));
    creep->die();
    ASSERT_TRUE(creep->isDead());
    const float health = creep->getCurrentHealth();
    creep->applyDamage(tower.get(), 2);
    EXPECT_EQ(creep->getLastDamager(), tower.get());
    // The factor 2 passed to applyDamage scales the damage before it is noted: 10 x 2 less 25%
    // armour is 15. The hook hears it although the health stays as it was.
    EXPECT_EQ(creep->damages, std::vector<float>{15});
    EXPECT_FLOAT_EQ(creep->getCurrentHealth(), health);
    creep->applyRegeneration(5);
    EXPECT_FLOAT_EQ(creep->getCurrentHealth(), health) << "no regeneration once dead";
}

TEST_F(UnitHealthTest, SectorDamageGoesToTheBoardInsteadOfTheTarget) {
    auto tower = unit("tower_volley.xml");
    auto creep = unit("creep_walker.xml");
    // With sector damage on, the tower hands the attack to the board and does not touch the target
    // itself. The board's unit list is empty here, so nobody is hurt.
    tower->setDamageBySector(true);
    tower->applyDamageToTarget(creep.get());
    EXPECT_EQ(board.sectorAttacks, std::vector<Unit*>{tower.get()});
    EXPECT_FLOAT_EQ(creep->getCurrentHealth(), 100) << "the creep is not on the board";
}

TEST_F(UnitHealthTest, UpdateAppliesDamageOverTimeSlowAndHealing) {
    auto creep = unit("creep_walker.xml");
    auto& e = creep->getEffect();
    e.extendedDamageRate = 10;
    e.extendedDamageTimeLeft = 1;
    e.slowRate = 0.5f;
    e.slowTimeLeft = 1;
    creep->update(0.5f);
    // Half a second at a rate of 10 costs 5 health, and the slow rate of 0.5 halves the velocity
    // of 100.
    EXPECT_FLOAT_EQ(creep->getCurrentHealth(), 95);
    EXPECT_FLOAT_EQ(creep->getMover().getVelocity(), 50);
    creep->update(0.5f);
    // The time left is reduced before the damage is applied, so the update that brings it to 0
    // does no damage and also gives the full velocity back.
    EXPECT_FLOAT_EQ(creep->getCurrentHealth(), 95) << "the time ran out in this update";
    EXPECT_FLOAT_EQ(creep->getMover().getVelocity(), 100);

    e.healingRate = 20;
    e.healingTimeLeft = 10;
    creep->update(0.1f);
    // 20 per second for 0.1 s heals 2. The next full second would add 20, but only 3 are missing.
    EXPECT_FLOAT_EQ(creep->getCurrentHealth(), 97);
    creep->update(1);
    EXPECT_FLOAT_EQ(creep->getCurrentHealth(), 100) << "healing stops at the maximum";
}

TEST_F(UnitHealthTest, CountdownTimerShowsItsBarAndRunsItsEvent) {
    auto u = unit("tower_volley.xml");
    recordEvents(u.get(), {"timerEnded"});
    u->setTimerEnabled(true);
    u->setTimerDuration(1);
    u->setTimerRemaining(1);
    u->update(0.25f);
    EXPECT_TRUE(u->getTimerIndicator()->isVisible());
    EXPECT_FLOAT_EQ(u->getTimerIndicator()->getProgress(), 0.75f);
    u->update(0.75f);
    // The second update takes the remaining 0.75 to exactly 0. That runs the event once and
    // switches the timer off, which hides its bar.
    EXPECT_EQ(countOf("timerEnded"), 1);
    EXPECT_FALSE(u->isTimerEnabled());
    EXPECT_FALSE(u->getTimerIndicator()->isVisible());
}

TEST_F(UnitHealthTest, DeathRunsItsEventsOnceAndKillsThePairUnit) {
    auto creep = unit("creep_walker.xml");
    auto twin = unit("creep_walker.xml");
    // The pair unit is looked up on the board by name. The twin therefore needs both this name and
    // a place in board.units before the creep dies.
    twin->setName("twin");
    board.units.push_back(twin);
    creep->setPairUnitName("twin");
    recordEvents(creep.get(), {"on_die", "on_die-1", "on_die_finish"});
    creep->getEffect().slowTimeLeft = 3;
    creep->die();
    // on_die_finish is recorded too but absent here: die() does not run it straight away.
    EXPECT_EQ(RecordEvent::log(), (std::vector<std::string>{"on_die", "on_die-1"}));
    EXPECT_FLOAT_EQ(creep->getCurrentHealth(), 0);
    EXPECT_FLOAT_EQ(creep->getEffect().slowTimeLeft, 0);
    EXPECT_FLOAT_EQ(twin->getCurrentHealth(), 0);
    creep->die();
    EXPECT_EQ(countOf("on_die"), 1);
}

TEST_F(UnitHealthTest, UpgradeCarriesTimerAndFrags) {
    auto old = unit("tower_volley.xml");
    for (int i = 0; i < 3; ++i) old->incFrag();
    old->setTimer(0.7f);
    // The third argument is the unit being replaced. The new unit takes over its frags and its
    // shot timer instead of starting from zero.
    auto next = Unit::create("units", "tower_volley.xml", old.get());
    EXPECT_EQ(next->getFrags(), 3);
    EXPECT_FLOAT_EQ(next->getTimer(), 0.7f);
}

TEST_F(UnitHealthTest, MoveSoundLoopsWhileMovingAndStopsOnStop) {
    std::vector<std::string> played;
    std::vector<int> stopped;
    EventPlaySound::PlayEffect = [&](const std::string& path, bool looped, float) {
        played.push_back(path + (looped ? ":loop" : ""));
        // The returned number serves as the sound's handle: the first sound gets 1, which is the
        // value StopEffect must be given later.
        return int(played.size());
    };
    EventPlaySound::StopEffect = [&](int id) { stopped.push_back(id); };
    xmlLoader::macros::set("sound_dir", "audio/");
    // Both hooks and the macro must be set before this line, because the move sound starts while
    // the unit is being created.
    auto u = unit("definition_keys.xml");
    EXPECT_EQ(played, std::vector<std::string>{"audio/walk.ogg:loop"}) << "started at creation";
    u->on_move();
    EXPECT_EQ(played.size(), 1u) << "not a second loop over the first";
    u->on_stop();
    EXPECT_EQ(stopped, std::vector<int>{1});
    // The handle goes back to -1 after the stop, the mark that no loop is playing.
    EXPECT_EQ(u->getMoveSoundHandle(), -1);
}

}  // namespace
