#include <climits>
// The game board's level loading and bookkeeping: the registry, deaths and
// arrivals, lives, bases, stars, placed units, replay counts and routes.
#include "BoardTestSupport.h"

#include <map>

namespace {

using GameBoardLevel = BoardTest;
using GameBoardUnits = BoardTest;

TEST_F(GameBoardLevel, LoadsRoutesPlacesParametersAndPlacedUnits) {
    board.loadLevel(1, kGameModeNormal);

    // Routes by ascending index; the second route named "1" is dropped.
    const auto& routes = board.getCreepsRoutes();
    ASSERT_EQ(routes.size(), 3u);
    EXPECT_EQ(routes[0].main.front().position.y, 400);
    EXPECT_EQ(routes[1].main.front().position.y, 200);
    EXPECT_EQ(routes[1].layer, UnitLayer::earth);
    EXPECT_EQ(routes[2].layer, UnitLayer::sky);
    EXPECT_TRUE(routes[0].right.empty());
    EXPECT_EQ(routes[0].main[1].trigger, 1);
    EXPECT_EQ(routes[0].main[1].message, "event:halfway");
    EXPECT_TRUE(routes[2].main[1].isDynamic());
    EXPECT_NE(std::find(battleLog.begin(), battleLog.end(), "duplicate routes by index. index[1]"), battleLog.end());

    // Places: every attribute, and the defaults.
    ASSERT_EQ(screen.places().size(), 2u);
    TowerPlaceDef p1 = screen.places()[0]->getDefinition();
    EXPECT_EQ(p1.position, eng::Vec2(300, 330));
    EXPECT_TRUE(p1.readyToBuild);
    EXPECT_FLOAT_EQ(p1.rateRadius, 1.2f);
    EXPECT_EQ(p1.towerHeight, 10);
    EXPECT_EQ(p1.color, "ff0000");
    EXPECT_FALSE(p1.drawFence);
    EXPECT_EQ(p1.fenceType, "stone");
    TowerPlaceDef p2 = screen.places()[1]->getDefinition();
    EXPECT_FALSE(p2.readyToBuild);
    EXPECT_FLOAT_EQ(p2.rateRadius, 1.0f);
    EXPECT_TRUE(p2.drawFence);
    EXPECT_EQ(p2.fenceType, "wood");
    EXPECT_EQ(p2.color, "ffffff");

    // Start money 333 x 1.2 = 399.6, truncated; lives 20 + 10.
    EXPECT_EQ(money(), 399);
    EXPECT_EQ(lives(), 30);
    EXPECT_EQ(board.getFinishParams().livesStart, 30);
    EXPECT_EQ(screen.excluded, (std::vector<std::string>{"laser", "mortar"}));
    EXPECT_FLOAT_EQ(WaveGenerator::shared().getRate(), 0.8f);
    EXPECT_EQ(WaveGenerator::shared().waves().size(), 2u);

    // The barrel (delay 0) is on the board at once, the late creep waits.
    ASSERT_EQ(board.getUnits().size(), 1u);
    Unit* barrel = board.getUnits()[0].get();
    EXPECT_EQ(barrel->getPosition(), eng::Vec2(100, 500));
    EXPECT_EQ(barrel->getUnitFamilyName(), "barrel");
    EXPECT_EQ(board.getRouteUnit(), barrel);
    EXPECT_EQ(recorded("barrel:oncreate"), 1);
    EXPECT_TRUE(called("addObject barrel -500"));
    ASSERT_EQ(board.getPreloadedUnits().size(), 1u);
    EXPECT_EQ(board.getPreloadedUnits().front().second->getName(), "late");
    // The screen was started from its own level loading.
    EXPECT_TRUE(screen.gameStarted);
    EXPECT_TRUE(called("loadLevel 1"));
}

TEST_F(GameBoardLevel, PlacedUnitComesThreeSecondsAfterTheFirstWaveStarts) {
    board.loadLevel(1, kGameModeNormal);
    step(0.5f, 10);  // the first wave is only announced: nothing else moves
    EXPECT_FALSE(board.isGameStarted());
    EXPECT_EQ(board.getPreloadedUnits().size(), 1u);
    play(0.5f, 1);  // the wave starts; its frame counts
    ASSERT_TRUE(board.isGameStarted());
    play(0.5f, 4);
    EXPECT_EQ(board.getPreloadedUnits().size(), 1u);
    play(0.5f, 1);  // 3 s of started frames
    EXPECT_TRUE(board.getPreloadedUnits().empty());
    EXPECT_TRUE(board.getUnitByName("late"));
}

TEST_F(GameBoardLevel, HardModeReadsItsOwnParametersAndUnits) {
    board.loadLevel(1, kGameModeHard);
    EXPECT_EQ(money(), 120);
    EXPECT_EQ(lives(), 12);
    EXPECT_TRUE(screen.excluded.empty());
    // "units" exists, so "units_hard" is not read: the same two units.
    EXPECT_EQ(board.getPreloadedUnits().size(), 1u);
    // No dynamic difficulty in hard mode: the rate is the level's x 0.8.
    EXPECT_FLOAT_EQ(WaveGenerator::shared().getRate(), 0.8f);
}

TEST_F(GameBoardLevel, MissingElementsAreLoggedAndReadAsEmpty) {
    board.loadLevel(2, kGameModeNormal);
    for (const char* line : {"routesXml Node not found", "placesXml Node not found", "wavesXml Node not found"})
        EXPECT_NE(std::find(battleLog.begin(), battleLog.end(), line), battleLog.end()) << line;
    EXPECT_TRUE(board.getCreepsRoutes().empty());
    EXPECT_TRUE(screen.places().empty());
    EXPECT_EQ(money(), 120);

    board.clear();
    board.loadLevel(99, kGameModeNormal);
    EXPECT_NE(std::find(battleLog.begin(), battleLog.end(), "cannot parce file"), battleLog.end());
    EXPECT_EQ(lives(), 10);
}

// Numbers at the int limit once overflowed when the bonus lives and the
// start-money factor were added (a fuzz finding); they stop at the limit.
TEST_F(GameBoardLevel, HugeStartMoneyAndLivesStopAtTheIntLimit) {
    board.loadLevel(7, kGameModeNormal);
    EXPECT_EQ(lives(), INT_MAX);
    EXPECT_EQ(money(), INT_MAX);
}

TEST_F(GameBoardLevel, StartMoneyAndRateFollowTheDynamicDifficulty) {
    // Two levels passed with 1 star each: (1 + 1) / (2 x 2.5) = 0.4, raised to 0.8.
    UserData::shared().level_setCountPassed(2);
    Collection::shared().levelResult(0, 1);
    Collection::shared().levelResult(1, 1);
    board.loadLevel(1, kGameModeNormal);
    EXPECT_FLOAT_EQ(WaveGenerator::shared().getRate(), 0.8f * 0.8f);
}

TEST_F(GameBoardLevel, ReplaysCountFromTheMiddleWave) {
    UserData::shared().write("lastgameresult", std::string("1"));
    board.loadLevel(3, kGameModeNormal);
    EXPECT_EQ(UserData::shared().get_str("lastgameresult"), "0");  // being played
    std::vector<int> counts;
    for (int i = 0; i < 200 && !board.getIsGameFinished(); ++i) {
        play(0.1f, 1);
        counts.push_back(UserData::shared().level_getReplayCount(3, 0));
    }
    EXPECT_TRUE(board.getIsGameFinished());
    EXPECT_EQ(UserData::shared().level_getReplayCount(3, 0), 5);  // waves 5 to 9 of 10
    EXPECT_EQ(screen.finish.stars, 3);
    EXPECT_EQ(UserData::shared().get_str("lastgameresult"), "2");
    EXPECT_TRUE(UserData::shared().level_isComplite(3));
    EXPECT_EQ(Collection::shared().result(3), 3);
}

TEST_F(GameBoardLevel, AllWavesThenTheLastCreepGoneWins) {
    board.loadLevel(3, kGameModeNormal);
    play(0.1f, 3);
    EXPECT_FALSE(board.getIsGameFinished());
    // A creep keeps the level going after the last wave.
    creep("creep_free", line(100, 900, 300));
    play(0.1f, 40);
    EXPECT_TRUE(board.getAllWavesSent());
    EXPECT_FALSE(board.getIsGameFinished());
    board.getUnits().back()->setCurrentHealth(0);
    play(0.1f, 1);
    EXPECT_TRUE(board.getIsGameFinished());
    EXPECT_GT(screen.waveFinishedCalls, 0);
}

TEST_F(GameBoardLevel, WaveAnnouncementShowsMarkersAndTheIconOfItsRoute) {
    board.loadLevel(1, kGameModeNormal);
    step(0.1f, 1);
    EXPECT_TRUE(called("onStartGame"));
    // Wave 0 is an earth wave on route 0: markers on both earth routes.
    EXPECT_EQ(std::count(screen.calls.begin(), screen.calls.end(), "createRoutesMarkers 3 earth"), 1);
    EXPECT_EQ(std::count(screen.calls.begin(), screen.calls.end(), "createRoutesMarkers 2 earth"), 1);
    EXPECT_TRUE(called("createIconForWave 0 earth 0"));
    EXPECT_FALSE(WaveGenerator::shared().isRunning());
}

// --- units -----------------------------------------------------------------------

TEST_F(GameBoardUnits, HealedDyingUnitReturnsToTheEndOfTheRegistry) {
    start();
    auto a = creep("creep", line(100, 900, 300));
    auto b = creep("creep", line(100, 900, 320));
    a->setCurrentHealth(0);
    step(0.1f);
    ASSERT_TRUE(dying(a.get()));
    EXPECT_FALSE(registered(a.get()));
    EXPECT_EQ(money(), 10);  // its cost was paid on the death

    a->setCurrentHealth(50);
    step(0.1f);
    EXPECT_TRUE(called("onDeathCanceled "));
    EXPECT_FALSE(dying(a.get()));
    ASSERT_EQ(board.getUnits().size(), 2u);
    EXPECT_EQ(board.getUnits()[0], b);
    EXPECT_EQ(board.getUnits()[1], a);
}

TEST_F(GameBoardUnits, DeathFinishesAfterItsDurationAndLeavesTheScreen) {
    start();
    auto a = creep("creep", line(100, 900, 300), 25);
    a->setCurrentHealth(0);
    step(0.1f);
    EXPECT_EQ(money(), 25);
    EXPECT_EQ(board.getFinishParams().scoresKills, 25);
    EXPECT_TRUE(called("onDeathUnit "));
    step(0.1f, 6);
    EXPECT_FALSE(dying(a.get()));
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST_F(GameBoardUnits, ArrivalCostsTheLifeCostOnly) {
    start();
    setLives(15);
    board.addUnit(Unit::create("ini/units", "base_plain.xml"));
    BoardRecordEvent::log().clear();
    creep("creep_free", line(100, 110, 300));
    step(0.2f, 3);
    EXPECT_TRUE(board.getUnits().empty());
    EXPECT_EQ(lives(), 15);
    EXPECT_EQ(screen.playerDamagedCalls, 1);  // only the base's own arrival
    EXPECT_TRUE(BoardRecordEvent::log().empty());
    EXPECT_TRUE(called("removeObject "));

    creep("flyer", line(100, 110, 300));
    step(0.2f, 3);
    EXPECT_EQ(lives(), 13);
}

TEST_F(GameBoardUnits, TheLastLifeEndsTheLevelInTheSameFrame) {
    start();
    setLives(16);
    board.addUnit(Unit::create("ini/units", "base.xml"));  // +5: 21
    setLives(1);
    BoardRecordEvent::log().clear();
    creep("creep", line(100, 110, 300));
    creep("creep", line(100, 900, 320));  // still walking
    step(0.2f, 3);
    EXPECT_EQ(lives(), 0);
    EXPECT_EQ(BoardRecordEvent::log(), (std::vector<std::string>{"base:on_leveldamage", "base:on_leveldamage_0"}));
    EXPECT_TRUE(board.getIsGameFinished());
    EXPECT_TRUE(screen.finished);
    EXPECT_EQ(screen.finish.livesLeft, 0);
    // No thresholds are loaded (all 0): a loss still earns no star.
    EXPECT_EQ(screen.finish.stars, 0);
    EXPECT_EQ(UserData::shared().get_str("lastgameresult"), "1");
    EXPECT_FALSE(UserData::shared().level_isComplite(0));
}

// Several creeps arriving in the frame of the last life once took the lives
// below 0, and the results said so.
TEST_F(GameBoardUnits, LivesStopAtZeroWhenSeveralCreepsTakeTheLast) {
    loadFixtureLevel("lives-several-creeps-take-the-last.xml");
    EXPECT_EQ(lives(), 1);
    std::vector<int> heard;
    ScoreCounter::shared().observer(kScoreLives).add(1, [&](int v) { heard.push_back(v); });
    play(0.2f, 4);
    EXPECT_EQ(lives(), 0);
    EXPECT_TRUE(std::all_of(heard.begin(), heard.end(), [](int v) { return v >= 0; })) << heard.size();
    EXPECT_TRUE(screen.finished);
    EXPECT_EQ(screen.finish.livesLeft, 0);
    EXPECT_EQ(UserData::shared().get_str("lastgameresult"), "1");
    ScoreCounter::shared().observer(kScoreLives).remove(1);

    board.clear();
    loadFixtureLevel("lives-several-creeps-take-the-last.xml", kGameModeHard);
    EXPECT_EQ(lives(), 0);
    EXPECT_EQ(board.getFinishParams().livesStart, 0);
}

// Creeps of one lane once each walked a copy of it, erasing every point
// they passed from its front. Now they share the lane and walk it to its end.
TEST_F(GameBoardUnits, CreepsOfALaneShareItAndWalkItToTheEnd) {
    loadFixtureLevel("route-long.xml");
    play(0.1f, 6);
    ASSERT_EQ(board.countCreeps(), 3);
    const Route* lane = board.getUnits()[0]->getMover().getLane();
    ASSERT_NE(lane, nullptr);
    EXPECT_EQ(lane->size(), 1000u);
    for (const auto& u : board.getUnits()) EXPECT_EQ(u->getMover().getLane(), lane);
    // 1000 points 10 apart, with ten rows 30 apart: about 10,300 points of
    // road at 100 a second (half speed vertically).
    play(0.5f, 230);
    EXPECT_EQ(board.countCreeps(), 0);
    EXPECT_EQ(lives(), 20 - 3);
    EXPECT_TRUE(screen.finished);
}

TEST_F(GameBoardUnits, BasesAddTheirLives) {
    setLives(10);
    board.addUnit(Unit::create("ini/units", "base.xml"));
    EXPECT_EQ(lives(), 15);
    EXPECT_EQ(BoardRecordEvent::log(), (std::vector<std::string>{"base:on_leveladdlife"}));
    EXPECT_EQ(board.getBases().size(), 1u);
    EXPECT_TRUE(board.getUnits().empty());  // bases are not in the registry

    // A base without "levelhealth" takes a damage of 0: the damage events.
    BoardRecordEvent::log().clear();
    board.addUnit(Unit::create("ini/units", "base_plain.xml"));
    EXPECT_EQ(lives(), 15);
    EXPECT_EQ(BoardRecordEvent::log(),
              (std::vector<std::string>{"base:on_leveldamage", "plain:on_leveldamage", "plain:on_leveldamage_15"}));

    // Lives given back run the add-life event on every base.
    BoardRecordEvent::log().clear();
    board.onPlayerDamaged(-2);
    EXPECT_EQ(lives(), 17);
    EXPECT_EQ(BoardRecordEvent::log(), (std::vector<std::string>{"base:on_leveladdlife", "plain:on_leveladdlife"}));
}

TEST_F(GameBoardUnits, StarThresholds) {
    struct Case {
        int map;
        int lives;
        int stars;
    };
    // map1: 5, 10, 15; map2: no thresholds (0, 0, 0).
    for (Case c : {Case{1, 12, 2}, Case{1, 15, 3}, Case{1, 4, 0}, Case{1, 5, 1}, Case{2, 1, 3}}) {
        GameBoard b;
        HeadlessBattleScreen s;
        b.setScreen(&s);
        b.loadLevel(c.map, kGameModeNormal);
        setLives(c.lives);
        b.onFinishGame();
        EXPECT_EQ(s.finish.stars, c.stars) << c.map << " " << c.lives;
        EXPECT_EQ(s.finish.livesLeft, c.lives);
        b.clear();
    }
    UnitBoard::setCurrent(&board);
}

TEST_F(GameBoardUnits, FindsUnitsByNameButNeverDyingOnes) {
    start();
    auto a = creep("creep", line(100, 900, 300));
    auto b = creep("creep", line(100, 900, 320));
    a->setName("twin");
    b->setName("twin");
    EXPECT_EQ(board.getUnitByName("twin"), a);
    a->setCurrentHealth(0);
    step(0.1f);
    EXPECT_EQ(board.getUnitByName("twin"), b);
    EXPECT_FALSE(board.getUnitByName("nobody"));
}

TEST_F(GameBoardUnits, ErasingAnUnknownUnitFails) {
    auto stray = Unit::create("ini/units", "creep.xml");
    EXPECT_FALSE(board.eraseUnit(stray.get()));
    board.death(stray.get());  // not dying: ignored
    EXPECT_TRUE(screen.calls.empty());
}

// --- routes ------------------------------------------------------------------------

TEST_F(GameBoardLevel, LaneChoiceByLayerAndIndex) {
    board.loadLevel(1, kGameModeNormal);
    // Route 1 is earth: a sky creep sent there takes the only sky route.
    EXPECT_EQ(board.getRandomRoute(UnitLayer::sky, 1, RouteSubType::main).front().position.y, 600);
    // Index 4 with two earth routes: 4 modulo 2 = the first.
    EXPECT_EQ(board.getRandomRoute(UnitLayer::earth, 4, RouteSubType::main).front().position.y, 400);
    EXPECT_EQ(board.getRandomRoute(UnitLayer::earth, 1, RouteSubType::left).front().position.y, 180);
    EXPECT_EQ(board.getRandomRoute(UnitLayer::earth, 1, RouteSubType::right).front().position.y, 220);
    EXPECT_TRUE(board.getRandomRoute(UnitLayer::earth, 0, RouteSubType::right).empty());
    EXPECT_TRUE(board.getRandomRoute(UnitLayer::sea, 0, RouteSubType::main).empty());
    std::map<float, int> lanes;
    for (int i = 0; i < 3000; ++i) ++lanes[board.getRandomRoute(UnitLayer::earth, 1, RouteSubType::random).front().position.y];
    ASSERT_EQ(lanes.size(), 3u);
    for (const auto& [y, n] : lanes) EXPECT_NEAR(n, 1000, 120) << y;
}

TEST_F(GameBoardLevel, DynamicPointsFollowTheRouteUnitThenStayPut) {
    board.loadLevel(1, kGameModeNormal);
    Route lane = board.getCreepsRoutes()[2].main;
    RoutePoint& point = lane[1];
    EXPECT_EQ(point.getDynamic(), eng::Vec2(100, 500));  // the barrel's position
    board.getUnits()[0]->setPosition(eng::Vec2(150, 520));
    EXPECT_EQ(point.getDynamic(), eng::Vec2(150, 520));

    board.eraseUnit(board.getUnits()[0].get());
    EXPECT_EQ(board.getRouteUnit(), nullptr);
    EXPECT_EQ(point.getDynamic(), eng::Vec2(1024, 600));
    EXPECT_FALSE(point.isDynamic());
    // A new route unit does not bind it again.
    board.addUnit(Unit::create("ini/units", "barrel.xml"));
    EXPECT_EQ(point.getDynamic(), eng::Vec2(1024, 600));
}

TEST_F(GameBoardLevel, WaveCreepsWalkTheirLaneWithTheWaveValues) {
    board.loadLevel(1, kGameModeNormal);
    play(0.1f, 3);
    ASSERT_EQ(board.countCreeps(), 1);
    Unit* c = board.getUnits().back().get();
    EXPECT_EQ(c->getCost(), 10u);
    EXPECT_FLOAT_EQ(c->getHealth(), 80);  // 100 x 1 x 0.8
    EXPECT_NEAR(c->getPosition().y, 390, 15);  // route 0: main 400 or left 380
    EXPECT_TRUE(called("onCreateUnit "));
}

}  // namespace

namespace {

TEST_F(GameBoardLevel, CreepsSentToAMissingLaneWalkTheMainOne) {
    board.loadLevel(1, kGameModeNormal);
    setLives(10);
    start();
    // Route 0 has no right lane; the sea has no route at all.
    board.createCreep("creep", RouteSubType::right, 0, 5, 1, eng::Color3B::white());
    ASSERT_EQ(board.countCreeps(), 1);
    EXPECT_NEAR(board.getUnits().back()->getPosition().y, 400, 3);
    step(0.1f, 3);
    EXPECT_GT(board.getUnits().back()->getPosition().x, 5);
    // A ship has no route of its layer: it is not sent.
    board.createCreep("ship", RouteSubType::main, 0, 5, 1, eng::Color3B::white());
    EXPECT_EQ(board.countCreeps(), 1);
    EXPECT_NE(std::find(battleLog.begin(), battleLog.end(), "no route for creep [ship]"), battleLog.end());
}

}  // namespace

#include "battle/Bullet.h"

namespace {

TEST_F(GameBoardUnits, BulletsLeaveTheBoardAfterAHitAndAfterAMiss) {
    start();
    setLives(10);
    auto tower = Unit::create("ini/units/towers", "gun1.xml");
    tower->setPosition({300, 300});
    board.addUnit(tower);
    auto target = creep("creep", line(400, 900, 300));
    auto other = creep("creep", line(400, 900, 500));
    auto hit = Bullet::create("ini/units/dart.xml", tower.get(), target.get(), 0, {300, 300});
    auto miss = Bullet::create("ini/units/dart.xml", tower.get(), other.get(), 0, {300, 500});
    ASSERT_TRUE(hit && miss);
    board.addUnit(hit);
    board.addUnit(miss);
    step(1.f / 60);
    other->getMover().setLocation({900, 700});  // gone before the dart arrives
    step(1.f / 60, 30);
    EXPECT_FALSE(registered(hit.get()));
    EXPECT_FALSE(registered(miss.get()));
    EXPECT_FALSE(dying(miss.get()));
    EXPECT_LT(target->getCurrentHealth(), 100);
    EXPECT_FLOAT_EQ(other->getCurrentHealth(), 100);
}

}  // namespace
