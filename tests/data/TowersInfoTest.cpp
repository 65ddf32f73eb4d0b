#include "TableTest.h"
#include "framework/LoaderServices.h"

namespace {

class TowersInfoTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        useRoot("towers");
    }
    void TearDown() override {
        loaderServices::setLocalizer({});
        TableTest::TearDown();
    }
    kxTowersInfo& towers() { return kxTowersInfo::shared(); }
};

// Over the catalogue: cannon's levels 1 to 3 fire series of 20, 60 and 100
// damage (two shots each), radius 100, 120 and 150, one series a second;
// laser one shot of 60 four times a second at radius 200.
TEST_F(TowersInfoTest, RatingsAreNormalisedOverAllTowersAndLevels) {
    EXPECT_FLOAT_EQ(towers().maxSalvo(), 100);
    EXPECT_FLOAT_EQ(towers().minSalvo(), 20);      // wall's 0 is no shot and no bottom of the scale
    EXPECT_FLOAT_EQ(towers().maxRadius(), 200);  // cannon4.xml (radius 999) is past maxlevel 3
    EXPECT_FLOAT_EQ(towers().maxRate(), 4);

    struct Case {
        const char* name;
        unsigned level;
        int dmg, rng, spd;
    };
    const Case cases[] = {
        {"cannon", 1, 1, 5, 3},   // the weakest series rates 1; 100/200*9+1 = 5.5, 1/4*9+1 = 3.25
        {"cannon", 2, 7, 6, 3},   // fire over time counts: 2*(20 + 2*5) = 60, 1 + 9*ln(3)/ln(5) = 7.1
        {"cannon", 3, 10, 7, 3},  // ice and electro too: 2*(30 + 1*10 + 2*5) = 100, the strongest
        {"cannon", 4, 0, 0, 0},   // only three levels, although cannon4.xml exists
        {"laser", 1, 7, 10, 10},  // its rate does not raise its damage: 60 rates as cannon 2
        {"laser", 2, 0, 0, 0},    // laser2.xml is missing: reading stopped there
        {"wall", 1, 1, 3, 1},     // never fires: damage and rate rate 1
        {"mage", 1, 0, 0, 0},     // no unit files at all
        {"cannon", 0, 0, 0, 0},
        {"dragon", 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " level " + std::to_string(c.level));
        EXPECT_EQ(towers().get_dmg(c.name, c.level), c.dmg);
        EXPECT_EQ(towers().get_rng(c.name, c.level), c.rng);
        EXPECT_EQ(towers().get_spd(c.name, c.level), c.spd);
    }
}

TEST_F(TowersInfoTest, RadiusInPixelsGivesBackTheUnitFileRadius) {
    EXPECT_NEAR(towers().radiusInPixels("cannon", 1), 100, 1e-3);
    EXPECT_NEAR(towers().radiusInPixels("cannon", 2), 120, 1e-3);
    EXPECT_NEAR(towers().radiusInPixels("cannon", 3), 150, 1e-3);
    EXPECT_NEAR(towers().radiusInPixels("laser", 1), 200, 1e-3);
    EXPECT_NEAR(towers().radiusInPixels("wall", 1), 50, 1e-3);
    EXPECT_EQ(towers().radiusInPixels("cannon", 4), 0);
    EXPECT_EQ(towers().radiusInPixels("cannon", 0), 0);
    EXPECT_EQ(towers().radiusInPixels("dragon", 1), 0);
}

TEST_F(TowersInfoTest, PricesAndRefunds) {
    // cannon costs 100, 150, 200 and sells for half; laser 333 at 0.3.
    EXPECT_EQ(towers().getCost("cannon", 1), 100u);
    EXPECT_EQ(towers().getCost("cannon", 3), 200u);
    EXPECT_EQ(towers().getCost("cannon", 4), kxTowersInfo::kNoPrice);
    EXPECT_EQ(towers().getCost("cannon", 0), kxTowersInfo::kNoPrice);
    EXPECT_EQ(towers().getCost("dragon", 1), 0u);
    EXPECT_EQ(towers().getCost("mage", 2), 0u);  // a negative price reads as 0

    EXPECT_EQ(towers().getSellCost("cannon", 2), 125);  // (100 + 150) * 0.5
    EXPECT_EQ(towers().getSellCost("cannon", 1), 50);
    EXPECT_EQ(towers().getSellCost("cannon", 3), 225);
    EXPECT_EQ(towers().getSellCost("cannon", 9), 225);  // no more prices than levels
    EXPECT_EQ(towers().getSellCost("cannon", 0), 0);
    EXPECT_EQ(towers().getSellCost("laser", 1), 99);  // 99.9 truncated
    EXPECT_EQ(towers().getSellCost("mage", 1), 0);    // no sell factor
    EXPECT_EQ(towers().getSellCost("dragon", 2), 0);

    EXPECT_EQ(towers().getCostLab("cannon", 1), 300u);
    EXPECT_EQ(towers().getCostLab("cannon", 2), 400u);
    EXPECT_EQ(towers().getCostLab("cannon", 3), kxTowersInfo::kNoLabPrice);
    EXPECT_EQ(towers().getCostLab("laser", 1), kxTowersInfo::kNoLabPrice);
    EXPECT_EQ(towers().get_dmg_forlab("cannon"), 10);
    EXPECT_EQ(towers().get_rng_forlab("cannon"), 5);
    EXPECT_EQ(towers().get_spd_forlab("cannon"), 2);
    EXPECT_EQ(towers().get_dmg_forlab("dragon"), 0);
}

TEST_F(TowersInfoTest, CatalogueOrderFlagsAndTexts) {
    loaderServices::setLocalizer([](const std::string& text, int) {
        return text == "cannon_desc" ? std::string("Fires iron balls") : text;
    });
    EXPECT_EQ(towers().digCost(), 50);
    EXPECT_EQ(towers().laboratoryUpgrades(), (std::vector<float>{0.1f, 0.25f}));

    // The second "laser" replaced the first and took its place in the order;
    // the unnamed laboratory element is never listed.
    std::vector<std::string> all;
    towers().fetch(all);
    EXPECT_EQ(all, (std::vector<std::string>{"cannon", "wall", "mage", "laser"}));
    EXPECT_EQ(towers().getCost("laser", 1), 333u);
    EXPECT_FALSE(towers().isAvailabledForBuild("laser"));

    std::vector<std::string> inventory;
    towers().fetchForInvectoryScene(inventory);
    EXPECT_EQ(inventory, (std::vector<std::string>{"cannon", "mage", "laser"}));

    EXPECT_TRUE(towers().isAvailabledForBuild("cannon"));
    EXPECT_FALSE(towers().isAvailabledForBuild("mage"));  // "maybe" is no yes
    EXPECT_FALSE(towers().isAvailabledForBuild("dragon"));

    EXPECT_EQ(towers().get_desc("cannon", 1), "Fires iron balls");
    EXPECT_EQ(towers().get_desc("laser", 1), "laser_desc");
    EXPECT_EQ(towers().get_desc("wall", 1), "");
    EXPECT_EQ(towers().get_dmg_add("cannon"), 0);
    EXPECT_EQ(towers().get_critvalue_add("cannon"), 0);
}

TEST_F(TowersInfoTest, TowersOpenAsLevelsArePassedAndAgainAfterAReset) {
    UserData& user = UserData::shared();
    towers();  // loading opens what the player may already use
    EXPECT_EQ(user.tower_upgradeLevel("cannon"), 1);
    EXPECT_EQ(user.tower_upgradeLevel("laser"), 1);
    EXPECT_EQ(user.tower_upgradeLevel("mage"), 0);  // from level 2
    EXPECT_EQ(user.tower_upgradeLevel("wall"), 0);  // from level 5

    user.tower_upgradeLevel("cannon", 3);
    user.level_setCountPassed(2);
    towers().checkAvailabledTowers();
    EXPECT_EQ(user.tower_upgradeLevel("mage"), 1);
    EXPECT_EQ(user.tower_upgradeLevel("cannon"), 3);  // never lowered
    EXPECT_EQ(user.tower_upgradeLevel("wall"), 0);

    user.clear();
    EXPECT_EQ(user.tower_upgradeLevel("cannon"), 1);
    EXPECT_EQ(user.tower_upgradeLevel("mage"), 0);
    EXPECT_EQ(towers().get_dmg("laser", 1), 7);  // read again, same ratings
    std::vector<std::string> all;
    towers().fetch(all);
    EXPECT_EQ(all.size(), 4u);
}

TEST_F(TowersInfoTest, ACatalogueWhereNothingFiresRatesOne) {
    useRoot("towers", "towers-harmless");
    EXPECT_EQ(towers().get_dmg("wall", 1), 1);
    EXPECT_EQ(towers().get_spd("wall", 1), 1);
    EXPECT_EQ(towers().get_rng("wall", 1), 10);
}

TEST_F(TowersInfoTest, MissingCatalogueLeavesTheTableEmpty) {
    useRoot("no-such-root");
    UserData::shared();
    log.clear();  // only what the catalogue says
    std::vector<std::string> all;
    towers().fetch(all);
    EXPECT_TRUE(all.empty());
    EXPECT_EQ(towers().digCost(), 0);
    EXPECT_EQ(towers().getCost("cannon", 1), 0u);
    EXPECT_EQ(towers().get_dmg("cannon", 1), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"cannot load xmlfile by path [ini/towers.xml]"}));
}

}  // namespace
