// Targeting modes: which creeps in range a tower prefers when it takes fewer
// than all; the indexed search against the full scan in every mode.
#include "BoardTestSupport.h"

#include <random>

#include "battle/TargetMode.h"
#include "framework/ValueConvert.h"

namespace {

class TargetModes : public BoardTest {
protected:
    eng::IntrusivePtr<Unit> tower(eng::Vec2 at, float radius, int maxTargets) {
        auto u = Unit::create("ini/units/towers", "gun1.xml");
        u->setPosition(at);
        u->setRadius(radius);
        u->setProperty("maxtargets", toStr(maxTargets));
        board.addUnit(u);
        return u;
    }
    eng::IntrusivePtr<Unit> walker(Route route, float health) {
        auto c = creep("creep", std::move(route));
        c->setCurrentHealth(health);
        return c;
    }
    std::vector<Unit*> targetsOf(const Unit& u) const {
        std::vector<Unit*> out;
        for (const auto& t : u.getTargets()) out.push_back(t.get());
        return out;
    }
};

// Five creeps in range of a tower at (500, 400), in registry order:
//   a  x 300, 700 to go, health 50
//   b  x 700, 300 to go, health 40
//   c  x 520, 480 to go, health 80   (nearest)
//   d  x 400, 600 to go, health 10
//   e  x 450, 550 + 300 to go (its route turns), health 40
TEST_F(TargetModes, EachModePicksItsCreeps) {
    auto t = tower({500, 400}, 300, 1);
    auto a = walker(line(300, 1000, 400), 50);
    auto b = walker(line(700, 1000, 400), 40);
    auto c = walker(line(520, 1000, 400), 80);
    auto d = walker(line(400, 1000, 400), 10);
    Route bend = line(450, 1000, 400);
    bend.emplace_back(eng::Vec2(1000, 700));
    auto e = walker(bend, 40);
    auto far = walker(line(950, 1000, 400), 500);  // out of range, strongest of all
    struct Case {
        TargetMode mode;
        int max;
        std::vector<Unit*> expected;
    };
    const std::vector<Case> cases = {
        {TargetMode::standard, 2, {a.get(), b.get()}},
        {TargetMode::first, 1, {b.get()}},
        {TargetMode::first, 2, {b.get(), c.get()}},
        {TargetMode::last, 1, {e.get()}},
        {TargetMode::last, 2, {e.get(), a.get()}},
        {TargetMode::strongest, 2, {c.get(), a.get()}},
        {TargetMode::strongest, 3, {c.get(), a.get(), b.get()}},  // b and e tie: registry order
        {TargetMode::weakest, 3, {d.get(), b.get(), e.get()}},
        {TargetMode::closest, 2, {c.get(), e.get()}},
        {TargetMode::closest, 0, {a.get(), b.get(), c.get(), d.get(), e.get()}},  // all: registry order
    };
    for (auto search : {GameBoard::TargetSearch::reference, GameBoard::TargetSearch::indexed}) {
        board.setTargetSearch(search);
        for (const Case& k : cases) {
            t->setProperty("maxtargets", toStr(k.max));
            t->setTargetMode(k.mode);
            board.refreshTargetsForTowers();
            EXPECT_EQ(targetsOf(*t), k.expected) << targetModeName(k.mode) << " max " << k.max << " search " << int(search);
        }
    }
    (void)far;
}

TEST_F(TargetModes, NamesRoundTripAndTheCycleVisitsEveryMode) {
    TargetMode m = TargetMode::standard;
    std::vector<TargetMode> seen;
    for (size_t i = 0; i < kTargetModes.size(); ++i) {
        seen.push_back(m);
        EXPECT_EQ(targetModeFromName(targetModeName(m)), m);
        m = nextTargetMode(m);
    }
    EXPECT_EQ(m, TargetMode::standard);
    EXPECT_EQ(seen, std::vector<TargetMode>(kTargetModes.begin(), kTargetModes.end()));
    EXPECT_FALSE(targetModeFromName("Strongest"));
    EXPECT_FALSE(targetModeFromName(""));
}

TEST_F(TargetModes, OnlyARegisteredLivingTowerTakesAMode) {
    auto t = tower({500, 400}, 300, 1);
    auto c = walker(line(300, 1000, 400), 50);
    auto loose = Unit::create("ini/units/towers", "gun1.xml");
    EXPECT_TRUE(board.setTargetMode(t, TargetMode::weakest));
    EXPECT_EQ(t->getTargetMode(), TargetMode::weakest);
    EXPECT_FALSE(board.setTargetMode(c, TargetMode::weakest));
    EXPECT_EQ(c->getTargetMode(), TargetMode::standard);
    EXPECT_FALSE(board.setTargetMode(loose, TargetMode::weakest));
    EXPECT_FALSE(board.setTargetMode(nullptr, TargetMode::weakest));
    t->setCurrentHealth(0);
    EXPECT_FALSE(board.setTargetMode(t, TargetMode::first));
    EXPECT_EQ(t->getTargetMode(), TargetMode::weakest);
}

// The modes rank the candidates the index returns; the full scan ranked
// with a stable sort must give the same lists in every mode, on boards of
// walking creeps with tied healths, dead ones, raised aim points and
// creeps off the map.
TEST_F(TargetModes, IndexedSearchMatchesTheFullScanInEveryMode) {
    std::mt19937 rng(777);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    int compared = 0, ranked = 0;
    for (int scene = 0; scene < 40; ++scene) {
        GameBoard b;
        HeadlessBattleScreen s;
        s.setGameArea(eng::Size(uni(400, 1500), uni(400, 1000)));
        b.setScreen(&s);
        UnitBoard::setCurrent(&b);
        const eng::Size area = s.getGameArea();
        auto spot = [&] { return eng::Vec2(uni(-40, area.width + 40), uni(-40, area.height + 40)); };
        std::vector<eng::IntrusivePtr<Unit>> towers;
        const int n = 30 + pick(150);
        for (int i = 0; i < n; ++i) {
            if (pick(5) == 0) {
                auto t = Unit::create("ini/units/towers", "gun1.xml");
                t->setPosition(spot());
                t->setRadius(uni(0, 500));
                t->setProperty("maxtargets", toStr(pick(5)));
                if (pick(3) == 0) t->setAllowTargets({pick(2) ? UnitLayer::sky : UnitLayer::earth});
                b.addUnit(t);
                towers.push_back(t);
                continue;
            }
            Route route;
            for (int p = 1 + pick(5); p > 0; --p) route.emplace_back(spot());
            auto c = Unit::create("ini/units", pick(3) ? "creep.xml" : "flyer.xml");
            c->getMover().setRoute(route);
            // Whole healths, so that ties are common.
            c->setCurrentHealth(pick(10) == 0 ? 0.f : float(1 + pick(6)));
            if (pick(4) == 0) c->setTowerHeight(uni(-30, 60));
            b.addUnit(c);
        }
        for (TargetMode mode : kTargetModes) {
            for (const auto& t : towers) t->setTargetMode(mode);
            std::vector<std::vector<Unit*>> expected;
            for (auto search : {GameBoard::TargetSearch::reference, GameBoard::TargetSearch::indexed}) {
                b.setTargetSearch(search);
                for (const auto& t : towers) t->capture_targets({});
                b.refreshTargetsForTowers();
                for (size_t i = 0; i < towers.size(); ++i) {
                    if (search == GameBoard::TargetSearch::reference) {
                        expected.push_back(targetsOf(*towers[i]));
                        continue;
                    }
                    ASSERT_EQ(targetsOf(*towers[i]), expected[i]) << "scene " << scene << " tower " << i << " mode "
                                                                  << targetModeName(mode);
                    ++compared;
                    ranked += expected[i].size() > 1 || (towers[i]->getMaxTargets() > 0 && !expected[i].empty());
                }
            }
        }
        b.clear();
    }
    UnitBoard::setCurrent(&board);
    EXPECT_GT(ranked, compared / 4);  // most towers had creeps to choose among
}

}  // namespace
