// The shipped campaign (assets/ini): its tables load without a complaint,
// every level names only units and towers that exist and keeps to the
// 1920 x 1080 field, the greedy bot of the simulator wins every level in
// normal mode and loses some hard ones, and the bonus items do their work
// and leave the board again.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../data/ScratchDir.h"
#include "battle/Unit.h"
#include "battle/sim/BattleSim.h"
#include "battle/sim/GreedyBot.h"
#include "data/Achievements.h"
#include "data/DataBase.h"
#include "data/LevelParams.h"
#include "data/UserData.h"
#include "data/kxTowersInfo.h"
#include "data/kxUnitInfo.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/xmlLoader.h"

namespace {

namespace fs = std::filesystem;

const std::string kAssets = PALISADE_ASSETS;
const std::vector<uint64_t> kLevels = {0, 1, 2, 3, 4};
const std::vector<std::string> kFamilies = {"arrow", "cannon", "ice", "tesla"};
const std::vector<std::string> kBonusItems = {"bonusitem_bomb", "bonusitem_frost", "bonusitem_fire"};

bool exists(const std::string& file) { return fs::exists(kAssets + "/" + file); }

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    std::string item;
    for (char c : text + ",") {
        if (c != ',') {
            item += c;
        } else if (!item.empty()) {
            out.push_back(item);
            item.clear();
        }
    }
    return out;
}

class Campaign : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance().reset();
        auto& files = eng::FileUtils::getInstance();
        oldRoot_ = files.getDataRoot();
        oldPaths_ = files.getSearchPaths();
        files.setDataRoot(kAssets);
        files.setSearchPaths({""});
        oldSink_ = eng::setLogSink([this](std::string_view line) { log_.emplace_back(line); });
        xmlLoader::macros::clear();
        dropTables();
    }
    void TearDown() override {
        dropTables();
        eng::Director::getInstance().reset();
        auto& files = eng::FileUtils::getInstance();
        files.setDataRoot(oldRoot_);
        files.setSearchPaths(oldPaths_);
        eng::setLogSink(oldSink_);
    }
    static void dropTables() {
        Achievements::destroy();
        LevelParams::destroy();
        kxTowersInfo::destroy();
        kxUnitInfo::destroy();
        DataBase::destroy();
        UserData::destroy();
    }
    static pugi::xml_node level(pugi::xml_document& doc, uint64_t index) {
        const std::string path = kAssets + "/ini/maps/map" + std::to_string(index) + ".xml";
        EXPECT_TRUE(doc.load_file(path.c_str())) << path;
        return doc.document_element();
    }

    std::vector<std::string> log_;

private:
    std::string oldRoot_;
    std::vector<std::string> oldPaths_;
    eng::LogSink oldSink_;
};

TEST_F(Campaign, TablesLoadWithoutALogLine) {
    ScratchDir scratch;
    UserData::shared();  // a first run's empty save may say so; the tables may not
    log_.clear();

    std::vector<uint64_t> indices;
    LevelParams::shared().fetch(indices);
    EXPECT_EQ(indices, kLevels);
    for (uint64_t index : indices) {
        SCOPED_TRACE("level " + std::to_string(index));
        for (bool hard : {false, true}) {
            EXPECT_GE(LevelParams::shared().getWaveCount(index, hard), 8);
            EXPECT_LE(LevelParams::shared().getWaveCount(index, hard), 15);
            EXPECT_GT(LevelParams::shared().getStartGear(index, hard), 0);
        }
        // The loading screen counts hard mode's creeps from "waves_hard": it
        // must hold the list the board plays.
        EXPECT_EQ(LevelParams::shared().getWaveCount(index, true), LevelParams::shared().getWaveCount(index, false));
        EXPECT_EQ(LevelParams::shared().getMaxStars(index, false), 3u);
        EXPECT_GT(LevelParams::shared().getAwardGold(index, 3, false), LevelParams::shared().getAwardGold(index, 1, false));
    }

    std::vector<std::string> towers;
    kxTowersInfo::shared().fetch(towers);
    EXPECT_EQ(towers, kFamilies);
    for (const std::string& name : towers) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(kxTowersInfo::shared().isAvailabledForBuild(name));
        for (unsigned lv = 1; lv <= 4; ++lv) {
            EXPECT_LT(kxTowersInfo::shared().getCost(name, lv), 1000u);  // every level has a price
            EXPECT_GT(kxTowersInfo::shared().radiusInPixels(name, lv), 0);
            if (lv > 1) {
                EXPECT_GE(kxTowersInfo::shared().get_dmg(name, lv), kxTowersInfo::shared().get_dmg(name, lv - 1));
            }
        }
        EXPECT_EQ(kxTowersInfo::shared().getCost(name, 5), 9999999u);  // four levels, no fifth
    }

    for (const std::string& item : kBonusItems) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(DataBase::shared().isExist(item, "maxlevel"));
        const int levels = DataBase::shared().get<int>(item, "maxlevel", 0);
        for (const char* key : {"count", "radiusforcreate", "damage", "radius", "interval", "cooldown", "cost"})
            EXPECT_TRUE(DataBase::shared().isExist(item, key, unsigned(levels - 1))) << key;
        EXPECT_EQ(kxUnitInfo::shared().info(item).layer, UnitLayer::earth);
    }

    std::set<std::string> achievements;
    Achievements::shared().fetch(achievements);
    EXPECT_GE(achievements.size(), 3u);
    for (const std::string& name : achievements) EXPECT_GT(Achievements::shared().info(name).award, 0) << name;

    EXPECT_EQ(log_, std::vector<std::string>{});
}

TEST_F(Campaign, LevelsNameExistingUnitsAndKeepToTheField) {
    bool skyRoute = false;
    for (uint64_t index : kLevels) {
        SCOPED_TRACE("level " + std::to_string(index));
        pugi::xml_document doc;
        pugi::xml_node map = level(doc, index);

        std::set<std::string> layers;
        int routes = 0;
        for (pugi::xml_node route : map.child("routes").children()) {
            ++routes;
            layers.insert(route.attribute("type").value());
            for (const char* lane : {"main", "left", "right"}) {
                EXPECT_GE(std::distance(route.child(lane).begin(), route.child(lane).end()), 2) << lane;
                for (pugi::xml_node p : route.child(lane).children()) {
                    EXPECT_TRUE(p.attribute("x").as_float() >= 0 && p.attribute("x").as_float() <= 1920) << lane;
                    EXPECT_TRUE(p.attribute("y").as_float() >= 0 && p.attribute("y").as_float() <= 1080) << lane;
                }
            }
        }
        EXPECT_GE(routes, 1);
        EXPECT_LE(routes, 3);
        skyRoute = skyRoute || layers.count("sky");

        int places = 0, locked = 0;
        std::set<std::string> names;
        for (pugi::xml_node place : map.child("towerplaces").children()) {
            ++places;
            locked += !place.attribute("readyToBuild").as_bool();
            EXPECT_TRUE(names.insert(place.attribute("name").value()).second) << "two places named alike";
            EXPECT_TRUE(place.attribute("x").as_float() > 50 && place.attribute("x").as_float() < 1870);
            EXPECT_TRUE(place.attribute("y").as_float() > 50 && place.attribute("y").as_float() < 1030);
        }
        EXPECT_GE(places, 6);
        EXPECT_LE(places, 12);
        EXPECT_GE(locked, 1);

        for (const char* mode : {"normal", "hard"}) {
            for (const std::string& tower : split(map.child(mode).attribute("exclude").value()))
                EXPECT_TRUE(exists("ini/units/towers/" + tower + "1.xml")) << tower;
            EXPECT_GT(map.child(mode).attribute("star3").as_int(), map.child(mode).attribute("star2").as_int()) << mode;
        }

        for (pugi::xml_node wave : map.child("waves").children("wave")) {
            std::vector<std::string> creeps;
            if (*wave.attribute("name").value()) creeps.push_back(wave.attribute("name").value());
            for (pugi::xml_node creep : wave.children()) creeps.push_back(creep.attribute("name").value());
            EXPECT_GT(wave.attribute("healthrate").as_float(), 0);
            for (const std::string& name : creeps) {
                ASSERT_TRUE(exists("ini/units/" + name + ".xml")) << name;
                // Every creep finds a route of its own layer.
                const std::string layer = kxUnitInfo::shared().info(name).layer == UnitLayer::sky ? "sky" : "earth";
                EXPECT_TRUE(layers.count(layer)) << name << " has no " << layer << " route";
            }
        }
    }
    EXPECT_TRUE(skyRoute);
}

TEST_F(Campaign, GreedyBotWinsEveryNormalLevelAndLosesSomeHardOnes) {
    int hardWins = 0, hardGames = 0;
    for (uint64_t index : kLevels) {
        GreedyBot bot;
        SimResult normal = runBattle({.level = int(index), .mode = kGameModeNormal, .seed = 1}, bot);
        EXPECT_TRUE(normal.won) << "level " << index << " lost in normal mode with " << normal.lives << " lives";
        for (uint32_t seed = 1; seed <= 2; ++seed) {
            GreedyBot hardBot;
            hardWins += runBattle({.level = int(index), .mode = kGameModeHard, .seed = seed}, hardBot).won;
            ++hardGames;
        }
    }
    EXPECT_GT(hardWins, 0);
    EXPECT_LT(hardWins, hardGames);
}

// Drops one bonus item on the first level's road once creeps walk there and
// watches the board: the item's units appear, hurt creeps, and are gone
// again a few seconds later.
class DropOnce : public SimPlayer {
public:
    explicit DropOnce(std::string item) : item_(std::move(item)) {}
    void act(BattleSim& sim) override {
        sim.callWave();
        int supports = 0;
        for (const auto& u : sim.board().getUnits()) supports += u->getType() == UnitType::support;
        if (!dropped_ && sim.waveNumber() == 1 && sim.waveTime() > 6) {
            dropped_ = true;
            accepted = sim.bonus({420, 780}, item_);
            droppedAt = sim.time();
        }
        if (dropped_ && supports > 0) lastSeen = sim.time();
        maxSupports = std::max(maxSupports, supports);
        // No tower stands on the board: whatever hurts a creep is the item.
        for (const auto& u : sim.board().getUnits()) {
            if (u->getType() != UnitType::creep) continue;
            maxLoss = std::max(maxLoss, u->getHealth() - u->getCurrentHealth());
            slowed = slowed || u->getMover().getVelocity() < u->getMover().getDefaultVelocity() - 0.01f;
        }
    }
    bool accepted = false;
    float droppedAt = 0, lastSeen = 0;
    int maxSupports = 0;
    float maxLoss = 0;  // the most health a living creep has lost
    bool slowed = false;

private:
    std::string item_;
    bool dropped_ = false;
};

TEST_F(Campaign, BonusItemsHitCreepsOnTheRoadAndLeave) {
    struct Case {
        const char* item;
        float maxLife;  // seconds on the board
        const char* hit;  // the table's key of what one creep takes at least
        bool slows;
    };
    for (const Case& c : {Case{"bonusitem_bomb", 1.5f, "damage", false}, Case{"bonusitem_frost", 7.5f, "damage", true},
                          Case{"bonusitem_fire", 6.5f, "firerate", false}}) {
        SCOPED_TRACE(c.item);
        DropOnce player(c.item);
        BattleSim sim({.level = 0, .mode = kGameModeNormal, .seed = 1});
        sim.run(player);
        EXPECT_TRUE(player.accepted);
        EXPECT_EQ(player.maxSupports, 1);
        EXPECT_LE(player.lastSeen - player.droppedAt, c.maxLife);
        EXPECT_GT(player.lastSeen, player.droppedAt);
        EXPECT_GE(player.maxLoss, DataBase::shared().get<float>(c.item, c.hit, 0) - 0.01f);
        EXPECT_EQ(player.slowed, c.slows);
    }
    // Far from every road the board refuses the drop.
    struct Off : SimPlayer {
        bool accepted = true;
        void act(BattleSim& sim) override {
            sim.callWave();
            if (sim.waveNumber() == 1) accepted = accepted && !sim.bonus({1800, 1000}, "bonusitem_bomb");
        }
    } off;
    BattleSim sim({.level = 0, .mode = kGameModeNormal, .seed = 1, .maxTime = 5});
    sim.run(off);
    EXPECT_TRUE(off.accepted);
}

}  // namespace
