// Target search and area effects: who aims at whom, in which order, and
// whom an area hit reaches; the bucket index against the full scan.
#include "BoardTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <random>

#include "framework/ValueConvert.h"

namespace {

class Targeting : public BoardTest {
protected:
    eng::IntrusivePtr<Unit> put(const std::string& file, eng::Vec2 at) {
        auto u = Unit::create("ini/units", file);
        u->setPosition(at);
        board.addUnit(u);
        return u;
    }
    eng::IntrusivePtr<Unit> tower(eng::Vec2 at, float radius) {
        auto u = Unit::create("ini/units/towers", "gun1.xml");
        u->setPosition(at);
        u->setRadius(radius);
        board.addUnit(u);
        return u;
    }
    eng::IntrusivePtr<Unit> creepAt(eng::Vec2 at) { return put("creep.xml", at); }
    std::vector<Unit*> targetsOf(const Unit& u) const {
        std::vector<Unit*> out;
        for (const auto& t : u.getTargets()) out.push_back(t.get());
        return out;
    }
};

TEST_F(Targeting, TowersTakeCreepsInRegistryOrderUpToMaxTargets) {
    auto t = tower({500, 400}, 200);
    t->setProperty("maxtargets", "2");
    auto far1 = creepAt({650, 400});
    auto far2 = creepAt({640, 410});
    auto out = creepAt({900, 400});  // out of range
    auto near = creepAt({505, 400});
    board.refreshTargetsForTowers();
    EXPECT_EQ(targetsOf(*t), (std::vector<Unit*>{far1.get(), far2.get()}));
    t->setProperty("maxtargets", "0");
    board.refreshTargetsForTowers();
    EXPECT_EQ(targetsOf(*t), (std::vector<Unit*>{far1.get(), far2.get(), near.get()}));
    EXPECT_TRUE(targetsOf(*out).empty());
}

TEST_F(Targeting, NothingWithinFivePointsOfTheEdgeIsATarget) {
    // The screen's game area is 1024 x 768.
    auto t = tower({100, 400}, 600);
    auto c1 = creepAt({5, 100});
    auto c2 = creepAt({5.5f, 100});
    auto c3 = creepAt({100, 763});
    auto c4 = creepAt({100, 762});
    board.refreshTargetsForTowers();
    EXPECT_EQ(targetsOf(*t), (std::vector<Unit*>{c2.get(), c4.get()}));

    // A tower on the top border cannot be attacked; the attacker's own place is not tested.
    auto edge = tower({100, 763}, 0);
    auto inside = tower({100, 700}, 0);
    auto attacker = creepAt({2, 740});
    attacker->setRadius(300);
    board.refreshTargetsForEnemies();
    EXPECT_EQ(targetsOf(*attacker), (std::vector<Unit*>{inside.get()}));
    (void)edge;
}

TEST_F(Targeting, RangesAreEllipsesAroundTheAimPoint) {
    auto t = tower({500, 400}, 100);
    auto side = creepAt({600, 400});
    auto above = creepAt({500, 500});
    auto nearer = creepAt({500, 466});
    board.refreshTargetsForTowers();
    EXPECT_EQ(targetsOf(*t), (std::vector<Unit*>{side.get(), nearer.get()}));
    // A creep raised by a tower height is aimed at higher up.
    nearer->setTowerHeight(10);
    board.refreshTargetsForTowers();
    EXPECT_EQ(targetsOf(*t), (std::vector<Unit*>{side.get()}));
    (void)above;
}

TEST_F(Targeting, SectorsDoNotWrapAround) {
    auto a = Unit::create("ini/units", "creep.xml");
    a->setPosition({500, 400});
    a->setDamageBySector(true);
    a->setDamageBySectorAngle(45);
    a->setDisplayedAngle(0);
    auto at = [](float degrees) {
        auto u = Unit::create("ini/units", "creep.xml");
        float r = degrees * 3.1415927f / 180;
        // Direction 30 is 30 degrees below the x axis (y up the screen).
        u->setPosition({500 + 100 * std::cos(r), 400 - 100 * std::sin(r)});
        return u;
    };
    EXPECT_TRUE(GameBoard::checkTargetBySector(at(30).get(), a.get()));
    EXPECT_FALSE(GameBoard::checkTargetBySector(at(350).get(), a.get()));
    EXPECT_FALSE(GameBoard::checkTargetBySector(at(-10).get(), a.get()));
    a->setDisplayedAngle(-1);  // none: counts as 359
    EXPECT_TRUE(GameBoard::checkTargetBySector(at(340).get(), a.get()));
    EXPECT_FALSE(GameBoard::checkTargetBySector(at(10).get(), a.get()));
    // On top of the attacker, or without the flag: always.
    auto same = Unit::create("ini/units", "creep.xml");
    same->setPosition({500, 400});
    EXPECT_TRUE(GameBoard::checkTargetBySector(same.get(), a.get()));
    a->setDamageBySector(false);
    EXPECT_TRUE(GameBoard::checkTargetBySector(at(180).get(), a.get()));
}

TEST_F(Targeting, LayerFilters) {
    auto skyOnly = tower({500, 400}, 300);
    skyOnly->setAllowTargets({UnitLayer::sky});
    auto all = tower({520, 400}, 300);
    all->setAllowTargets({UnitLayer::any});
    auto open = tower({540, 400}, 300);
    auto ground = creepAt({600, 400});
    auto flyer = put("flyer.xml", {610, 400});
    board.refreshTargetsForTowers();
    EXPECT_EQ(targetsOf(*skyOnly), (std::vector<Unit*>{flyer.get()}));
    EXPECT_EQ(targetsOf(*all), (std::vector<Unit*>{ground.get(), flyer.get()}));
    EXPECT_EQ(targetsOf(*open), (std::vector<Unit*>{ground.get(), flyer.get()}));
}

TEST_F(Targeting, CreepsAimAtTheNearestTowerOrBarricade) {
    auto farTower = tower({700, 400}, 0);
    auto barricade = put("barrel.xml", {560, 430});
    auto nearTower = tower({550, 400}, 0);
    auto dead = tower({505, 400}, 0);
    dead->setCurrentHealth(0);
    auto c = creepAt({500, 400});
    c->setRadius(300);
    board.refreshTargetsForEnemies();
    // Keys: 2500 (tower), 3600 + 2025 (barricade), 40000.
    EXPECT_EQ(targetsOf(*c), (std::vector<Unit*>{nearTower.get(), barricade.get(), farTower.get()}));
    c->setProperty("maxtargets", "1");
    board.refreshTargetsForEnemies();
    EXPECT_EQ(targetsOf(*c), (std::vector<Unit*>{nearTower.get()}));
    // Creeps are never the towers' and creeps' targets alike.
    EXPECT_TRUE(targetsOf(*farTower).empty());
}

TEST_F(Targeting, AreaDamageSparesTheAttackersSideAndScoresKills) {
    auto attacker = creepAt({500, 400});
    attacker->setRadius(100);
    attacker->getShootEffect().damage = 200;
    attacker->setLevel(1);
    auto other = creepAt({550, 400});
    auto t = tower({520, 420}, 0);
    auto bar = put("barrel.xml", {480, 400});
    auto outside = creepAt({700, 400});
    auto support = put("bonusitem_bomb.xml", {505, 400});

    // Posing as a tower (the area damage event's default): hits every creep
    // and the barricade, no tower and no support unit. While it poses as a
    // tower the attacker is a tower itself, so it spares itself too.
    attacker->setType(UnitType::tower);
    board.applyDamageBySector(attacker.get());
    attacker->setType(UnitType::creep);
    EXPECT_FLOAT_EQ(attacker->getCurrentHealth(), 100);
    EXPECT_LE(other->getCurrentHealth(), 0);
    EXPECT_LE(bar->getCurrentHealth(), 0);
    EXPECT_FLOAT_EQ(t->getCurrentHealth(), 100);
    EXPECT_FLOAT_EQ(outside->getCurrentHealth(), 100);
    EXPECT_FLOAT_EQ(support->getCurrentHealth(), 1);
    // A creep of health 100 and armour 20 and the barricade (50, no armour),
    // killed by a level-1 attacker: 60 + 25.
    EXPECT_FLOAT_EQ(board.getLevelScores(), 85);
    EXPECT_EQ(screen.effects, 2);

    // As a creep it spares creeps and hits the tower.
    auto second = creepAt({500, 400});
    second->setRadius(100);
    second->getShootEffect().damage = 30;
    board.applyDamageBySector(second.get());
    EXPECT_FLOAT_EQ(t->getCurrentHealth(), 70);
    EXPECT_FLOAT_EQ(second->getCurrentHealth(), 100);
}

TEST_F(Targeting, AreaKillCreditsTwoFrags) {
    auto t = tower({500, 400}, 100);
    t->getShootEffect().damage = 500;
    auto c = creepAt({520, 400});
    board.applyDamageBySector(t.get());
    EXPECT_LE(c->getCurrentHealth(), 0);
    EXPECT_EQ(t->getFrags(), 2);
}

TEST_F(Targeting, NeitherSideAttackerReachesBoth) {
    auto troop = put("bonusitem_bomb.xml", {500, 400});
    troop->setType(UnitType::desant);
    troop->setRadius(100);
    troop->getShootEffect().damage = 10;
    auto c = creepAt({520, 400});
    auto t = tower({480, 400}, 0);
    board.applyDamageBySector(troop.get());
    EXPECT_FLOAT_EQ(c->getCurrentHealth(), 92);  // armour 20
    EXPECT_FLOAT_EQ(t->getCurrentHealth(), 90);
}

TEST_F(Targeting, HealingReachesTowersOnly) {
    auto healer = put("bonusitem_healing.xml", {500, 400});
    healer->setRadius(100);
    healer->getShootEffect().damage = -20;
    auto t = tower({520, 400}, 0);
    t->setCurrentHealth(50);
    auto c = creepAt({510, 400});
    c->setCurrentHealth(50);
    board.applyHealingBySector(healer.get());
    EXPECT_FLOAT_EQ(t->getCurrentHealth(), 70);
    EXPECT_FLOAT_EQ(c->getCurrentHealth(), 50);
}

TEST_F(Targeting, UnitsWithinARadius) {
    auto a = creepAt({500, 400});
    auto b = tower({500, 466}, 0);
    auto c = creepAt({500, 500});
    std::vector<Unit*> out;
    board.getTargetsByRadius(out, {500, 400}, 100);
    EXPECT_EQ(out, (std::vector<Unit*>{a.get(), b.get()}));
    (void)c;
}

// Whether every unit whose aim point lies in the ellipse is among the
// index's candidates for that query.
::testing::AssertionResult indexHoldsTheEllipse(const TargetIndex& index, const std::vector<eng::IntrusivePtr<Unit>>& units,
                                                 const eng::Vec2& centre, float radius) {
    std::vector<uint32_t> found;
    index.query(centre, radius, found);
    for (uint32_t i = 0; i < units.size(); ++i) {
        if (!checkRadiusByEllipse(centre, aimPoint(*units[i]), radius)) continue;
        if (!std::binary_search(found.begin(), found.end(), i))
            return ::testing::AssertionFailure() << "unit " << i << " at " << units[i]->getPosition().x << ","
                                                 << units[i]->getPosition().y << " missed from " << centre.x << ","
                                                 << centre.y << " radius " << radius;
    }
    return ::testing::AssertionSuccess();
}

// A map side that is infinite or not a number (a level point at y = 1e39
// made one) once went through an int conversion; a huge map once needed
// millions of cells. Now such a side gets one cell, a huge one bigger cells.
TEST_F(Targeting, IndexOnMapsOfAnySize) {
    for (eng::Vec2 p : {eng::Vec2(10, 10), eng::Vec2(500, 300), eng::Vec2(3e8f, 20), eng::Vec2(-400, 9e8f)}) creepAt(p);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (eng::Size area : {eng::Size(inf, 768), eng::Size(nan, nan), eng::Size(1e9f, 1e9f), eng::Size(0, 0), eng::Size(-5, 100)}) {
        TargetIndex index;
        index.build(board.getUnits(), area, [](const Unit&) { return true; });
        EXPECT_EQ(index.size(), 4u);
        for (eng::Vec2 centre : {eng::Vec2(0, 0), eng::Vec2(500, 300), eng::Vec2(3e8f, 0), eng::Vec2(-1e9f, 1e9f)})
            for (float radius : {0.f, 50.f, 1e6f, 1e9f, 3e9f})
                EXPECT_TRUE(indexHoldsTheEllipse(index, board.getUnits(), centre, radius)) << area.width << "x" << area.height;
    }
}

// An attacker far off the map whose range just reaches a creep: a fixed
// margin of one point vanished in rounding there, and the index lost the
// creep the full scan found.
TEST_F(Targeting, IndexFindsWhatTheFullScanFindsForAttackersFarOffTheMap) {
    std::ifstream in(std::string(PALISADE_FIXTURES) + "/battle/index-far-attackers.txt");
    int cases = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string f[5];
        fields >> f[0] >> f[1] >> f[2] >> f[3] >> f[4];
        const eng::Vec2 at(std::strtof(f[0].c_str(), nullptr), std::strtof(f[1].c_str(), nullptr));
        const float radius = std::strtof(f[2].c_str(), nullptr);
        const eng::Vec2 creepPos(std::strtof(f[3].c_str(), nullptr), std::strtof(f[4].c_str(), nullptr));
        ++cases;
        GameBoard b;
        HeadlessBattleScreen s;
        s.setGameArea({2048, 1536});
        b.setScreen(&s);
        UnitBoard::setCurrent(&b);
        auto t = Unit::create("ini/units/towers", "gun1.xml");
        t->setPosition(at);
        t->setRadius(radius);
        b.addUnit(t);
        auto c = Unit::create("ini/units", "creep.xml");
        c->setPosition(creepPos);
        b.addUnit(c);
        for (auto search : {GameBoard::TargetSearch::reference, GameBoard::TargetSearch::indexed}) {
            b.setTargetSearch(search);
            t->capture_targets({});
            b.refreshTargetsForTowers();
            EXPECT_EQ(targetsOf(*t), std::vector<Unit*>{c.get()}) << line << (search == GameBoard::TargetSearch::indexed ? " indexed" : " full scan");
        }
        TargetIndex index;
        index.build(b.getUnits(), s.getGameArea(), [](const Unit&) { return true; });
        EXPECT_TRUE(indexHoldsTheEllipse(index, b.getUnits(), at, radius));
        b.clear();
    }
    UnitBoard::setCurrent(&board);
    EXPECT_EQ(cases, 4);

    // Infinite ranges and positions: an endless range from infinitely far
    // away still passes the ellipse test, and the index still holds it.
    const float inf = std::numeric_limits<float>::infinity();
    creepAt({500, 300});
    TargetIndex index;
    index.build(board.getUnits(), {2048, 1536}, [](const Unit&) { return true; });
    for (eng::Vec2 centre : {eng::Vec2(-inf, 300), eng::Vec2(inf, -inf), eng::Vec2(500, inf)})
        EXPECT_TRUE(indexHoldsTheEllipse(index, board.getUnits(), centre, inf)) << centre.x << "," << centre.y;
}

// The merge over the cells visits exactly what the sorted query returns, in
// the same order, and stops where the visitor says: the first k it gives
// are the first k of the sorted list.
TEST_F(Targeting, IndexMergeVisitsTheSortedCandidates) {
    std::mt19937 rng(777);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    for (int scene = 0; scene < 30; ++scene) {
        GameBoard b;
        const eng::Size area(uni(100, 3000), uni(100, 2000));
        const int n = int(rng() % 400u);
        for (int i = 0; i < n; ++i) {
            auto u = Unit::create("ini/units", "creep.xml");
            u->setPosition({uni(-100, area.width + 100), uni(-100, area.height + 100)});
            b.addUnit(u);
        }
        TargetIndex index;
        index.build(b.getUnits(), area, [&](const Unit&) { return rng() % 4u != 0; });
        for (int q = 0; q < 20; ++q) {
            const eng::Vec2 centre(uni(-200, area.width + 200), uni(-200, area.height + 200));
            const float radius = q == 0 ? 1e9f : uni(-300, 600);
            std::vector<uint32_t> sorted, visited;
            index.query(centre, radius, sorted);
            index.visitAscending(centre, radius, [&](uint32_t k) { visited.push_back(k); return true; });
            ASSERT_EQ(visited, sorted) << "scene " << scene << " query " << q;
            const size_t k = rng() % 5u + 1;
            std::vector<uint32_t> first;
            index.visitAscending(centre, radius, [&](uint32_t e) { first.push_back(e); return first.size() < k; });
            sorted.resize(std::min(sorted.size(), k));
            EXPECT_EQ(first, sorted) << "scene " << scene << " query " << q << " k " << k;
        }
        b.clear();
    }
}

// The index must give the same lists, in the same order, as the full scan,
// whatever the scene: units on and off the map and on its border, raised
// aim points, every layer filter, limits, sectors, dead units.
TEST_F(Targeting, IndexedSearchMatchesTheFullScan) {
    std::mt19937 rng(12345);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    const auto creepProto = Unit::create("ini/units", "creep.xml");
    int compared = 0, nonEmpty = 0;
    for (int scene = 0; scene < 60; ++scene) {
        GameBoard b;
        HeadlessBattleScreen s;
        s.setGameArea(eng::Size(uni(300, 1500), uni(300, 1000)));
        b.setScreen(&s);
        const eng::Size area = s.getGameArea();
        const int n = 20 + pick(200);
        for (int i = 0; i < n; ++i) {
            const int kind = pick(10);
            eng::IntrusivePtr<Unit> u = kind < 6   ? Unit::create("ini/units", pick(3) ? "creep.xml" : "flyer.xml")
                                        : kind < 8 ? Unit::create("ini/units/towers", "gun1.xml")
                                        : kind < 9 ? Unit::create("ini/units", "barrel.xml")
                                                   : Unit::create("ini/units", "bonusitem_bomb.xml");
            eng::Vec2 p(uni(-50, area.width + 50), uni(-50, area.height + 50));
            if (pick(8) == 0) p.x = pick(2) ? 5.f : area.width - 5.f;  // on the border
            u->setPosition(p);
            u->setRadius(pick(6) == 0 ? 0.f : uni(-50, 400));
            if (pick(4) == 0) u->setTowerHeight(uni(-30, 60));
            if (pick(3) == 0) u->setProperty("maxtargets", toStr(pick(4)));
            const int layers = pick(5);
            if (layers == 1) u->setAllowTargets({UnitLayer::sky});
            if (layers == 2) u->setAllowTargets({UnitLayer::earth});
            if (layers == 3) u->setAllowTargets({UnitLayer::any});
            if (pick(5) == 0) {
                u->setDamageBySector(true);
                u->setDamageBySectorAngle(uni(0, 90));
                u->setDisplayedAngle(pick(400) - 40);
            }
            if (pick(10) == 0) u->setCurrentHealth(0);
            b.addUnit(u);
        }
        UnitBoard::setCurrent(&b);
        for (bool towers : {true, false}) {
            b.setTargetSearch(GameBoard::TargetSearch::reference);
            for (const auto& u : b.getUnits()) u->capture_targets({});
            towers ? b.refreshTargetsForTowers() : b.refreshTargetsForEnemies();
            std::vector<std::vector<Unit*>> expected;
            for (const auto& u : b.getUnits()) expected.push_back(targetsOf(*u));
            b.setTargetSearch(GameBoard::TargetSearch::indexed);
            for (const auto& u : b.getUnits()) u->capture_targets({});
            towers ? b.refreshTargetsForTowers() : b.refreshTargetsForEnemies();
            for (size_t i = 0; i < b.getUnits().size(); ++i) {
                const Unit& a = *b.getUnits()[i];
                ASSERT_EQ(targetsOf(a), expected[i]) << "scene " << scene << " unit " << i << " towers " << towers
                                                     << " at " << a.getPosition().x << "," << a.getPosition().y
                                                     << " radius " << a.getRadius() << " type " << int(a.getType());
                ++compared;
                nonEmpty += !expected[i].empty();
            }
        }
        b.clear();
    }
    UnitBoard::setCurrent(&board);
    EXPECT_GT(nonEmpty, compared / 10);  // the scenes are not trivially empty
    (void)creepProto;
}

}  // namespace
