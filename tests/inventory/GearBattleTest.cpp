// Gear reaches the battle: a simulated battle started from a save whose
// tower types carry damage gear hits harder than the same battle without
// it, and the save it started from is left as it was.
#include "GearTestSupport.h"

#include <filesystem>

#include "support/SimDataRoot.h"
#include "battle/Unit.h"
#include "battle/sim/BattleSim.h"
#include "battle/sim/GreedyBot.h"

namespace {

// The greedy bot, noting the damage of the first archer tower it sees.
struct Watch : GreedyBot {
    float archerDamage = 0;
    void act(BattleSim& sim) override {
        GreedyBot::act(sim);
        if (archerDamage != 0) return;
        for (const auto& unit : sim.board().getUnits()) {
            if (unit->getType() == UnitType::tower && unit->getUnitFamilyName() == "archer" && unit->getLevel() == 1)
                archerDamage = unit->getShootEffect().damage;
        }
    }
};

class GearBattle : public ::testing::Test {
protected:
    void SetUp() override {
        data_.enter(std::string(PALISADE_FIXTURES) + "/battle/campaign");
        namespace fs = std::filesystem;
        fs::create_directories(overlay_.file("ini"));
        fs::copy_file(std::string(PALISADE_FIXTURES) + "/inventory/ini/gearparams.xml", overlay_.file("ini/gearparams.xml"));
        eng::FileUtils::getInstance().setOverlayRoot(overlay_.dir());
    }
    void TearDown() override {
        dropGearAndProgress();
        eng::FileUtils::getInstance().setOverlayRoot({});
        data_.leave();
    }

    // A player's save: a power item of level 3 (three times the damage) on
    // every tower type, written to `dir`.
    void writeSave(const ScratchDir& dir) {
        auto& files = eng::FileUtils::getInstance();
        const std::string old = files.getWritablePath();
        files.setWritablePath(dir.dir());
        dropGearAndProgress();
        for (const char* tower : {"archer", "mortar", "frost", "tesla"})
            ASSERT_TRUE(TowerEquipment::shared().add(tower, InventoryGear::shared().add("power", 3)));
        dropGearAndProgress();
        files.setWritablePath(old);
    }

    ScratchDir overlay_;

private:
    SimDataRoot data_;
};

TEST_F(GearBattle, AttachedDamageGearMakesTowersHitHarder) {
    ScratchDir save;
    writeSave(save);
    const std::string before = save.read("savedata.dat");
    ASSERT_FALSE(before.empty());
    const auto stamp = std::filesystem::last_write_time(save.file("savedata.dat"));

    int livesPlain = 0, livesGeared = 0;
    float damagePlain = 0, damageGeared = 0;
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        Watch plain, geared;
        livesPlain += std::max(0, runBattle({.level = 0, .mode = kGameModeHard, .seed = seed}, plain).lives);
        SimOptions fromSave{.level = 0, .mode = kGameModeHard, .seed = seed};
        fromSave.fromSave = save.dir();
        livesGeared += std::max(0, runBattle(fromSave, geared).lives);
        damagePlain = plain.archerDamage;
        damageGeared = geared.archerDamage;
    }
    ASSERT_GT(damagePlain, 0);
    EXPECT_FLOAT_EQ(damageGeared, 3 * damagePlain);
    EXPECT_GT(livesGeared, livesPlain);
    // The player's save was only read.
    EXPECT_EQ(save.read("savedata.dat"), before);
    EXPECT_EQ(std::filesystem::last_write_time(save.file("savedata.dat")), stamp);
    EXPECT_FALSE(save.exists("savedata2.dat"));
}

}  // namespace
