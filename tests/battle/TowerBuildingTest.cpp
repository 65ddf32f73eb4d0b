// Building, upgrading, selling and losing towers, digging places free and
// dropping bonus items.
#include "BoardTestSupport.h"

#include <cmath>

namespace {

// Every test here starts from a running battle on level 1 in normal mode, with place p1 found on
// the screen. SetUp runs the base fixture first because the board has to exist before a level can
// be loaded into it.
class TowerBuilding : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        board.loadLevel(1, kGameModeNormal);
        start();
        p1 = screen.findPlace("p1");
        ASSERT_TRUE(p1);
    }
    // Looks the place up by name on each call, because building takes the place off the screen and
    // selling puts another one back under the same name. With no such place the selection is null
    // and the result is an empty pointer.
    eng::IntrusivePtr<Unit> build() {
        screen.selectPlace(screen.findPlace("p1"));
        return board.createTower("gun");
    }
    HeadlessBattleScreen::Place* p1 = nullptr;
};

TEST_F(TowerBuilding, BuildingWithExactlyThePriceLeavesNothing) {
    // The gun costs 100, so the money is spent to the last coin: 100 - 100 = 0. A check that asked
    // for more than the price would refuse this build.
    setMoney(100);
    auto t = build();
    ASSERT_TRUE(t);
    EXPECT_EQ(money(), 0);
    EXPECT_EQ(t->getPosition(), eng::Vec2(300, 330));
    EXPECT_FLOAT_EQ(t->getRadius(), 180);  // 150 x the place's 1.2
    EXPECT_EQ(t->getName(), "p1");
    EXPECT_EQ(t->getTowerPlaceName(), "p1");
    EXPECT_EQ(t->getUnitFamilyName(), "gun");
    EXPECT_FLOAT_EQ(t->getTowerHeight(), 10);
    EXPECT_EQ(t->getTowerFenceType(), "stone");
    EXPECT_TRUE(t->isTowerPlaceUnit());
    EXPECT_EQ(t->getChildByName("skin")->getColor(), (eng::Color3B{255, 0, 0}));
    // The tower takes the place's spot and its name, so a lookup among the places must no longer
    // find p1.
    EXPECT_FALSE(screen.findPlace("p1"));
    EXPECT_TRUE(called("createSubMoneyNode 100"));
    EXPECT_EQ(board.getFinishParams().scoresSpent, 100);
    // New units go to the end of the board's list; the bonus item tests below rely on that order
    // too.
    EXPECT_EQ(board.getUnits().back(), t);
}

TEST_F(TowerBuilding, NoPlaceOrTooLittleMoneyBuildsNothing) {
    // One short of the price of 100. A refused build must leave both the money and the place as
    // they were.
    setMoney(99);
    EXPECT_FALSE(build());
    EXPECT_EQ(money(), 99);
    EXPECT_TRUE(screen.findPlace("p1"));
    setMoney(1000);
    // With 1000 in hand the price cannot be the reason for the refusal, so only the missing
    // selection can be.
    screen.selectPlace(nullptr);
    EXPECT_FALSE(board.createTower("gun"));
    EXPECT_EQ(money(), 1000);
}

TEST_F(TowerBuilding, UpgradingToTheLastLevel) {
    // The stored best level starts above anything this test reaches, so a plain overwrite with
    // level 2 would show.
    UserData::shared().write("towermaxupgradegun", 5);
    // 450 pays for the whole path: 100 for the build leaves 350, 150 for the first upgrade leaves
    // 200, and 200 for the second leaves 0.
    setMoney(450);
    auto t1 = build();
    // The skin gets a colour other than the place's red, so the check after the upgrade can tell a
    // copied colour from one taken from the place again.
    t1->getChildByName("skin")->setColor({1, 2, 3});
    auto t2 = board.upgradeTower(t1);
    ASSERT_TRUE(t2);
    EXPECT_EQ(money(), 200);
    EXPECT_EQ(t2->getLevel(), 2u);
    EXPECT_FLOAT_EQ(t2->getRadius(), 192);  // 160 x 1.2
    EXPECT_EQ(t2->getName(), "p1");
    EXPECT_EQ(t2->getChildByName("skin")->getColor(), (eng::Color3B{1, 2, 3}));
    // An upgrade swaps one unit for another: the old object leaves the board and the new one takes
    // over its name. Code that keeps a tower across an upgrade has to switch to the returned
    // pointer.
    EXPECT_FALSE(registered(t1.get()));
    EXPECT_TRUE(registered(t2.get()));
    EXPECT_EQ(UserData::shared().get("towermaxupgradegun", 0), 5);  // never lowered

    auto t3 = board.upgradeTower(t2);
    ASSERT_TRUE(t3);
    EXPECT_EQ(money(), 0);
    // The achievement counts the step to the last level only once; the refused upgrade further
    // down must not raise it.
    EXPECT_EQ(Achievements::shared().info("maxer").progress, 1);
    EXPECT_EQ(board.getFinishParams().scoresSpent, 450);
    EXPECT_TRUE(called("tutorial level_upgradetower"));
    // Beyond the last level there is no price anyone can pay.
    setMoney(100000);
    EXPECT_FALSE(board.upgradeTower(t3));
    EXPECT_EQ(Achievements::shared().info("maxer").progress, 1);
    // Dead towers and empty references are not upgraded.
    EXPECT_FALSE(board.upgradeTower(nullptr));
}

TEST_F(TowerBuilding, AnUpgradeKeepsTheTargetingModeAndTheTallyNotesIt) {
    setMoney(1000);
    auto t1 = build();
    // The mode is set on the first unit only. Since an upgrade makes a new unit, the mode is lost
    // unless it is carried over.
    ASSERT_TRUE(board.setTargetMode(t1, TargetMode::strongest));
    auto t2 = board.upgradeTower(t1);
    ASSERT_TRUE(t2);
    EXPECT_EQ(t2->getTargetMode(), TargetMode::strongest);
    // Both levels of the tower share one row of the tally. A second row would mean the upgrade was
    // counted as another tower.
    ASSERT_EQ(board.getTowerTally().rows().size(), 1u);
    EXPECT_EQ(board.getTowerTally().rows()[0].mode, TargetMode::strongest);
    EXPECT_TRUE(std::find(battleLog.begin(), battleLog.end(), "tower [p1] targets [strongest]") != battleLog.end());
}

TEST_F(TowerBuilding, UpgradeRaisesTheStoredBestLevel) {
    setMoney(1000);
    // The build gives level 1 and the upgrade level 2. The default of 0 in the check below would
    // show that nothing was stored.
    board.upgradeTower(build());
    EXPECT_EQ(UserData::shared().get("towermaxupgradegun", 0), 2);
}

TEST_F(TowerBuilding, DeadTowersAreNotUpgraded) {
    setMoney(1000);
    auto t = build();
    // The tower is dead but still held by the test, so the call gets a valid object and must
    // refuse it for its health. 1000 - 100 = 900 shows that only the build was paid.
    t->setCurrentHealth(0);
    EXPECT_FALSE(board.upgradeTower(t));
    EXPECT_EQ(money(), 900);
}

TEST_F(TowerBuilding, SellingRefundsAndRestoresTheReadyPlace) {
    // 250 is exactly build plus upgrade (100 + 150), so the money is 0 before the sale and what
    // follows is the refund alone.
    setMoney(250);
    auto t = board.upgradeTower(build());
    ASSERT_TRUE(t);
    board.removeTower(t);
    EXPECT_EQ(money(), 125);  // (100 + 150) x 0.5
    // The refund is also taken off the spent total: 250 - 125 = 125.
    EXPECT_EQ(board.getFinishParams().scoresSpent, 125);
    HeadlessBattleScreen::Place* back = screen.findPlace("p1");
    ASSERT_TRUE(back);
    // The place that comes back must carry the old one's range factor, height, fence and colour,
    // or the next tower built there would differ from the first.
    TowerPlaceDef def = back->getDefinition();
    EXPECT_TRUE(def.readyToBuild);
    EXPECT_TRUE(def.drawFence);
    EXPECT_FLOAT_EQ(def.rateRadius, 1.2f);
    EXPECT_EQ(def.towerHeight, 10);
    EXPECT_EQ(def.fenceType, "stone");
    EXPECT_EQ(def.color, "ffffff");
    EXPECT_FALSE(registered(t.get()));
    // Selling it again does nothing.
    board.removeTower(t);
    EXPECT_EQ(money(), 125);
}

// A tower that shot a creep and left the board (upgraded or sold), and the
// creep that left after it (killed or through the exit), point at each other
// no more: otherwise the two keep each other, with the battle's pictures,
// alive for the rest of the evening.
TEST_F(TowerBuilding, ATowerAndTheCreepItShotDoNotKeepEachOtherAliveOnceOffTheBoard) {
    UserData::shared().write("towermaxupgradegun", 5);
    for (bool sold : {false, true}) {
        for (bool killed : {false, true}) {
            SCOPED_TRACE(std::string(sold ? "sold" : "upgraded") + (killed ? ", creep killed" : ", creep through"));
            // The four passes share one board, so money and lives are set afresh in each.
            setMoney(1000);
            setLives(10);
            eng::IntrusivePtr<Unit> tower = build();
            ASSERT_TRUE(tower);
            eng::IntrusivePtr<Unit> creep = this->creep("creep", line(300, 310, 300));
            // Sets up the link in both directions: the tower holds the creep as its target, and a
            // hit of 0 damage makes the creep remember the tower without hurting it.
            tower->capture_targets({creep});
            creep->applyDamage(tower.get(), 0);
            ASSERT_EQ(creep->getLastDamager(), tower.get());
            eng::IntrusivePtr<Unit> next;
            if (sold) board.removeTower(tower);
            else next = board.upgradeTower(tower);
            ASSERT_FALSE(registered(tower.get()));
            if (killed) creep->setCurrentHealth(0);
            // Gives the creep at most 600 frames of 1/60 s, so 10 s, to die or reach the exit. The
            // loop waits for the dying list as well, since a killed creep stays there for a while
            // after it is hit.
            for (int i = 0; i < 600 && (registered(creep.get()) || dying(creep.get())); ++i) step(1.f / 60);
            ASSERT_FALSE(registered(creep.get()) || dying(creep.get()));
            EXPECT_TRUE(tower->getTargets().empty());
            EXPECT_EQ(creep->getLastDamager(), nullptr);
            // A count of 1 is the test's own pointer. Any reference still held by the board or by
            // the other unit would make it 2 or more.
            EXPECT_EQ(tower->referenceCount(), 1);
            EXPECT_EQ(creep->referenceCount(), 1);
            // The upgraded tower still stands on p1; without this sale the next pass would find no
            // place to build on.
            if (next) board.removeTower(next);
        }
    }
}

TEST_F(TowerBuilding, KilledTowerGivesBackALockedPlaceOnlyWhenBuiltOnOne) {
    setMoney(100);
    auto t = build();
    // This tower is put on the board directly and never stood on a place, so its death has no
    // place to give back.
    auto loose = Unit::create("ini/units/towers", "gun1.xml");
    loose->setPosition({800, 600});
    board.addUnit(loose);
    t->setCurrentHealth(0);
    loose->setCurrentHealth(0);
    setLives(5);
    step(0.1f, 5);
    EXPECT_TRUE(board.getDyingUnits().empty());
    HeadlessBattleScreen::Place* back = screen.findPlace("p1");
    ASSERT_TRUE(back);
    // Unlike a sale, which returns the place ready, a death returns it locked, and it has to be
    // dug free before building again.
    EXPECT_FALSE(back->getReadyToBuild());
    EXPECT_EQ(screen.places().size(), 2u);  // p2 and the new p1, none for the loose tower
}

TEST_F(TowerBuilding, DiggingAPlaceFree) {
    // Digging costs 50 here: 60 - 50 = 10 is left.
    setMoney(60);
    HeadlessBattleScreen::Place* p2 = screen.findPlace("p2");
    board.activateTowerPlace(p2);
    EXPECT_EQ(money(), 10);
    EXPECT_TRUE(p2->getReadyToBuild());
}

TEST_F(TowerBuilding, BonusItemsOnlyOnARouteOfTheirLayer) {
    const size_t before = board.getUnits().size();
    // This point lies off the lane, while the same x at y 450 further down is accepted.
    EXPECT_FALSE(board.createBonusItem({300, 700}, "bonusitem_bomb"));
    EXPECT_FALSE(board.createBonusItem({1100, 400}, "bonusitem_bomb"));  // past the end of the lane
    EXPECT_EQ(board.getUnits().size(), before);
    EXPECT_TRUE(board.createBonusItem({300, 450}, "bonusitem_bomb"));
    ASSERT_EQ(board.getUnits().size(), before + 1);
    Unit* bomb = board.getUnits().back().get();
    EXPECT_EQ(bomb->getPosition(), eng::Vec2(300, 450));
    // With no item level stored the bomb has its first values: 100 damage, radius 80 and a single
    // unit. The test below gets 150 and 90 from the last level.
    EXPECT_FLOAT_EQ(bomb->getShootEffect().damage, 100);
    EXPECT_FLOAT_EQ(bomb->getRadius(), 80);
    EXPECT_FLOAT_EQ(bomb->getShootEffect().fireRate, 0);
    EXPECT_EQ(xmlLoader::macros::get("bonusitem_bomb_radius"), "80");
    // Healing may be dropped anywhere.
    EXPECT_TRUE(board.createBonusItem({300, 700}, "bonusitem_healing"));
}

TEST_F(TowerBuilding, SeveralBonusUnitsFallOnAnEllipseOneAfterAnother) {
    // The stored level of 7 has to be cut to the last one that exists; otherwise the lookup of its
    // values would find nothing.
    UserData::shared().write("BonusItemLevel" + std::string("bonusitem_bomb"), 7);  // above the last level
    const size_t before = board.getUnits().size();
    const eng::Vec2 at(400, 420);
    ASSERT_TRUE(board.createBonusItem(at, "bonusitem_bomb"));
    // The first unit falls at once and the others 0.5 s apart: none more at 0.49 s, the second by
    // 0.51 s, the third by 1.01 s.
    EXPECT_EQ(board.getUnits().size(), before + 1);
    screen.update(0.49f);
    EXPECT_EQ(board.getUnits().size(), before + 1);
    screen.update(0.02f);
    EXPECT_EQ(board.getUnits().size(), before + 2);
    screen.update(0.5f);
    ASSERT_EQ(board.getUnits().size(), before + 3);
    std::vector<float> angles;
    for (size_t i = before; i < before + 3; ++i) {
        Unit* u = board.getUnits()[i].get();
        const eng::Vec2 d = u->getPosition() - at;
        // Half-axes 60 across and 40 up and down.
        EXPECT_NEAR(std::pow(d.x / 60, 2) + std::pow(d.y / 40, 2), 1, 1e-3);
        // Scaling y by 60 / 40 = 1.5 turns the ellipse back into a circle of radius 60. Without
        // it, evenly spread units would not show equal angles.
        angles.push_back(std::atan2(d.y * 1.5f, d.x) * 180 / 3.1415927f);
        EXPECT_FLOAT_EQ(u->getShootEffect().damage, 150);
        EXPECT_FLOAT_EQ(u->getShootEffect().fireRate, 4);
        EXPECT_FLOAT_EQ(u->getShootEffect().fireTime, 2);
        EXPECT_FLOAT_EQ(u->getRadius(), 90);
    }
    // The remainder folds a step that crosses 180 degrees back into range: from 100 to -140 the
    // difference is -240, which becomes 120. The sign is kept, so the units must also go round in
    // one direction.
    for (int i = 1; i < 3; ++i) EXPECT_NEAR(std::remainder(angles[i] - angles[i - 1], 360.f), 120, 0.01);
}

}  // namespace
