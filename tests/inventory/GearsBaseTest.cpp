// The gear tables of "ini/gearparams.xml" and the award draw.
#include "GearTestSupport.h"

#include <cstdlib>
#include <map>

namespace {

// Checks the numbers GearsBase derives from the fixture tables, then the award draw that uses
// their chances. The GearWorld fixture destroys the shared tables before and after a test, so the
// first shared() call in a test loads them afresh from the data root set at that moment.
class GearTables : public GearWorld {};

TEST_F(GearTables, EntriesAreTheValueTimesTheLevelAttribute) {
    GearsBase& base = GearsBase::shared();
    EXPECT_EQ(base.maxLevel(), 3);
    EXPECT_EQ(base.costUpgrade(1), 50);
    EXPECT_EQ(base.costUpgrade(2), 100);
    EXPECT_EQ(base.costSell(2), 40);
    EXPECT_FLOAT_EQ(base.damage(3), 2);
    EXPECT_FLOAT_EQ(base.radius(2), 0.2f);
    EXPECT_FLOAT_EQ(base.probabilityCritvalue(3), 100);
    EXPECT_FLOAT_EQ(base.probabilityRadius(2), 0);
    EXPECT_FLOAT_EQ(base.probability(), 100);
    // The table's 120 s shows up only in tableTimeUpgrade; timeUpgrade gives 1, the duration a
    // merge really gets.
    EXPECT_EQ(base.tableTimeUpgrade(2), 120);
    EXPECT_EQ(base.timeUpgrade(2), 1);
    EXPECT_EQ(base.timeExtract(3), 1);
    EXPECT_EQ(base.timeAttach(1), 5);
    // Levels the tables do not cover give nothing.
    EXPECT_EQ(base.costSell(0), 0);
    // The fixture has three levels, so 4 is the first one past the end.
    EXPECT_EQ(base.costSell(4), 0);
    EXPECT_FLOAT_EQ(base.damage(-1), 0);
    EXPECT_EQ(base.defaultInventoryCapacity(), 100);
    EXPECT_EQ(base.expandInventoryValue(), 10);
}

TEST_F(GearTables, PricesOfTimeAndCells) {
    GearsBase& base = GearsBase::shared();
    EXPECT_EQ(base.costRate(60), 10);
    // sqrt(1 / 60) * 10 is about 1.29, which comes out as 1.
    EXPECT_EQ(base.costRate(1), 1);
    EXPECT_EQ(base.costRate(-5), 0);
    EXPECT_EQ(base.costExpandInventory(), 310);  // max(sqrt(0), 1) * (10 + 300)
    // The price grows with the cells added, not with the total of 325: sqrt(225) is 15, and 15 *
    // 310 is 4650.
    inventory().capacityAdd(225);
    EXPECT_EQ(base.costExpandInventory(), 4650);  // sqrt(225) * 310
}

TEST_F(GearTables, WithoutTheFileEveryBonusIsNeutral) {
    // Must come before the first shared() call, which would otherwise load the fixture tables.
    eng::FileUtils::getInstance().setDataRoot(scratch.file("nothing"));
    GearsBase& base = GearsBase::shared();
    EXPECT_EQ(base.maxLevel(), 0);
    // Neutral means 1 for the factors and 0 for the crit chance.
    EXPECT_FLOAT_EQ(base.baseDamage(), 1);
    EXPECT_FLOAT_EQ(base.baseCrit(), 0);
    EXPECT_FLOAT_EQ(base.baseCritvalue(), 1);
    std::string name = "x";
    int level = -1;
    EXPECT_FALSE(rollTheDiceForGear(name, level));  // no chances: no endless rolling
    EXPECT_EQ(name, "x");
}

TEST_F(GearTables, AwardsFollowTheChances) {
    // A fixed seed gives the same 2000 draws on each run with the same C library.
    std::srand(5);
    std::map<std::string, int> seen;
    for (int i = 0; i < 2000; ++i) {
        std::string name;
        int level = 0;
        ASSERT_TRUE(rollTheDiceForGear(name, level));
        ++seen[name + toStr(level)];
    }
    // Only entries with a chance come out; the surest ones most often.
    for (const auto& [gear, n] : seen)
        EXPECT_TRUE(gear == "power1" || gear == "power2" || gear == "power3" || gear == "radius1" || gear == "rate1" ||
                    gear == "crit1" || gear == "critvalue1" || gear == "critvalue3")
            << gear;
    // Indexing adds a missing entry as 0, so critvalue3 must have been drawn at least once for
    // this to hold.
    EXPECT_GT(seen["critvalue3"], seen["power3"]);
    EXPECT_GT(seen["power1"], seen["power2"]);
}

}  // namespace
