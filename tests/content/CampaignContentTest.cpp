// The shipped campaign (assets/ini): its tables load without a complaint,
// every level names only units and towers that exist and keeps to the
// 1920 x 1080 field, brings at most one new enemy and lies in its region
// (a snow level plays the snow track),
// every unit draws from the built atlas without a complaint, the special
// creeps do what their pages say, the greedy bot of the simulator wins
// every level in normal mode and loses some hard ones, and the bonus items
// do their work and leave the board again.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/DataRootSwap.h"
#include "support/ScratchDir.h"
#include "app/GameTypes.h"
#include "data/ScoreCounter.h"
#include "battle/ChallengeRules.h"
#include "battle/Unit.h"
#include "battle/sim/BattleSim.h"
#include "battle/sim/GreedyBot.h"
#include "data/Achievements.h"
#include "data/DataBase.h"
#include "data/LevelParams.h"
#include "data/LevelPaths.h"
#include "data/UserData.h"
#include "data/kxTowersInfo.h"
#include "data/kxUnitInfo.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/ImageManager.h"
#include "framework/xmlLoader.h"

namespace {

namespace fs = std::filesystem;

const std::string kAssets = PALISADE_ASSETS;
const std::vector<uint64_t> kLevels = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
const std::vector<std::string> kFamilies = {"arrow", "cannon", "ice", "tesla", "flame"};
// The creeps a level's waves may send, and those that only come out of
// other creeps.
const std::vector<std::string> kCreeps = {"creep_runner", "creep_scout", "creep_brute", "creep_knight",
                                          "creep_bat", "creep_ooze", "creep_shaman", "creep_herald",
                                          "creep_firebrand", "creep_warlord"};
const std::vector<std::string> kSpawnedOnly = {"creep_oozeling"};

std::string regionOf(uint64_t level) { return level < 5 ? "meadow" : level < 10 ? "desert" : "snow"; }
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
        dataRoot_.enter(kAssets);
        oldSink_ = eng::setLogSink([this](std::string_view line) { log_.emplace_back(line); });
        xmlLoader::macros::clear();
        dropTables();
    }
    void TearDown() override {
        dropTables();
        eng::Director::getInstance().reset();
        dataRoot_.leave();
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
        const std::string path = kAssets + "/" + levelMapFile(index);
        EXPECT_TRUE(doc.load_file(path.c_str())) << path;
        return doc.document_element();
    }

    std::vector<std::string> log_;

private:
    DataRootSwap dataRoot_;
    eng::LogSink oldSink_;
};

TEST_F(Campaign, TablesLoadWithoutALogLine) {
    ScratchDir scratch;
    UserData::shared();  // a first run's empty save may say so; the tables may not
    log_.clear();

    std::vector<uint64_t> indices, bonus;
    LevelParams::shared().fetch(indices);
    // The bonus levels stand off the chain; the campaign's figures below are
    // the chain's.
    std::erase_if(indices, [&bonus](uint64_t index) {
        if (!LevelParams::shared().isBonus(index)) return false;
        bonus.push_back(index);
        return true;
    });
    EXPECT_EQ(indices, kLevels);
    EXPECT_EQ(bonus, (std::vector<uint64_t>{100, 101}));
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
        // Hard mode is the harder win: it must pay more than the best normal one.
        EXPECT_GT(LevelParams::shared().getAwardGold(index, 3, true), LevelParams::shared().getAwardGold(index, 3, false));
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
    // The panels tell the families apart: the archers shoot weak and fast,
    // the cannon strong and slow, and no first level hides at the bottom
    // of the damage scale together with the others.
    const kxTowersInfo& info = kxTowersInfo::shared();
    EXPECT_GT(info.get_dmg("cannon", 1), info.get_dmg("arrow", 1));
    EXPECT_GT(info.get_spd("arrow", 1), info.get_spd("cannon", 1));
    std::set<int> firstLevelDamage;
    for (const std::string& name : towers) firstLevelDamage.insert(info.get_dmg(name, 1));
    EXPECT_GE(firstLevelDamage.size(), 3u);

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

TEST_F(Campaign, AWinPaysTheTablesGoldByStarsAndMode) {
    ScratchDir scratch;
    ScoreCounter::destroy();
    pugi::xml_document table;
    ASSERT_TRUE(table.load_file((kAssets + "/ini/levels.xml").c_str()));
    auto entry = [&](uint64_t index) {
        return table.document_element().find_child_by_attribute("level", "index", std::to_string(index).c_str());
    };
    bool hard = false;
    LevelParams::shared().setGameModeSource([&hard] { return hard ? 1 : 0; });
    for (uint64_t index : {uint64_t(0), uint64_t(7), uint64_t(14)}) {
        for (int stars = 1; stars <= 3; ++stars) {
            for (bool mode : {false, true}) {
                SCOPED_TRACE("level " + std::to_string(index) + " stars " + std::to_string(stars) + (mode ? " hard" : ""));
                const std::string key = mode ? "starhard" : "star" + std::to_string(stars);
                const unsigned expected = 3u * entry(index).attribute(key.c_str()).as_uint();
                EXPECT_EQ(LevelParams::shared().getAwardGold(index, stars, mode), expected);
                hard = mode;
                const int before = ScoreCounter::shared().getMoney(kScoreGold);
                LevelParams::shared().onLevelFinished(index, stars);
                EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreGold) - before, int(expected));
            }
        }
    }
    // A loss pays nothing.
    const int before = ScoreCounter::shared().getMoney(kScoreGold);
    LevelParams::shared().onLevelFinished(3, 0);
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreGold), before);
    // The lessons of the first level drop no chests; the other levels do.
    for (uint64_t index : kLevels) {
        EXPECT_EQ(LevelParams::shared().hasChests(int64_t(index)), index != 0) << index;
    }
    LevelParams::shared().setGameModeSource(nullptr);
    ScoreCounter::destroy();
}

TEST_F(Campaign, LevelsNameExistingUnitsAndKeepToTheField) {
    bool skyRoute = false;
    std::set<std::string> met;  // creeps of the levels so far
    pugi::xml_document soundsDoc;
    ASSERT_TRUE(soundsDoc.load_file((kAssets + "/ini/sounds.xml").c_str()));
    std::set<std::string> sounds;
    for (pugi::xml_node sound : soundsDoc.document_element().children("sound")) sounds.insert(sound.attribute("name").value());
    for (uint64_t index : kLevels) {
        SCOPED_TRACE("level " + std::to_string(index));
        pugi::xml_document doc;
        pugi::xml_node map = level(doc, index);
        EXPECT_EQ(std::string(map.attribute("region").value()), regionOf(index));
        // Snow battles play the snow track; a named track is a known sound.
        const std::string music = map.attribute("music").value();
        if (regionOf(index) == "snow") {
            EXPECT_EQ(music, "music_battle3");
        }
        if (!music.empty()) {
            EXPECT_TRUE(sounds.count(music)) << music;
        }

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
            EXPECT_GT(map.child(mode).attribute("rate").as_float(), 0) << mode;
        }

        std::set<std::string> sent;
        for (pugi::xml_node wave : map.child("waves").children("wave")) {
            std::vector<std::string> creeps;
            if (*wave.attribute("name").value()) creeps.push_back(wave.attribute("name").value());
            for (pugi::xml_node creep : wave.children()) creeps.push_back(creep.attribute("name").value());
            EXPECT_GT(wave.attribute("healthrate").as_float(), 0);
            for (const std::string& name : creeps) {
                ASSERT_TRUE(exists("ini/units/" + name + ".xml")) << name;
                EXPECT_NE(std::find(kCreeps.begin(), kCreeps.end(), name), kCreeps.end()) << name << " is not a wave creep";
                // Every creep finds a route of its own layer.
                const std::string layer = kxUnitInfo::shared().info(name).layer == UnitLayer::sky ? "sky" : "earth";
                EXPECT_TRUE(layers.count(layer)) << name << " has no " << layer << " route";
                sent.insert(name);
            }
        }
        int fresh = 0;
        for (const std::string& name : sent) fresh += met.insert(name).second;
        EXPECT_LE(fresh, 1) << "new enemies come one at a time";

        int decorations = 0;
        for (pugi::xml_node d : map.child("decorations").children()) {
            ++decorations;
            EXPECT_TRUE(exists(std::string("ini/maps/animations/") + d.name() + ".xml")) << d.name();
        }
        EXPECT_GE(decorations, 2);
    }
    EXPECT_TRUE(skyRoute);
    EXPECT_EQ(met.size(), kCreeps.size()) << "every creep kind comes somewhere in the campaign";
}

// The creeps and bullets that unit definitions name (split creeps, released
// waves, bullets) exist too.
TEST_F(Campaign, UnitsNamedByUnitsExist) {
    std::vector<std::string> files;
    for (const std::string& c : kCreeps) files.push_back("ini/units/" + c + ".xml");
    for (const std::string& c : kSpawnedOnly) files.push_back("ini/units/" + c + ".xml");
    for (const std::string& f : kFamilies)
        for (int lv = 1; lv <= 4; ++lv) files.push_back("ini/units/towers/" + f + std::to_string(lv) + ".xml");
    int named = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((kAssets + "/" + file).c_str()));
        pugi::xml_node root = doc.document_element();
        if (*root.attribute("bullet").value()) {
            EXPECT_TRUE(exists(root.attribute("bullet").value()));
        }
        for (pugi::xpath_node n : doc.select_nodes("//createunit")) {
            for (const std::string& unit : split(n.node().attribute("units").value())) {
                EXPECT_TRUE(exists("ini/units/" + unit + ".xml")) << unit;
                ++named;
            }
        }
        for (pugi::xpath_node n : doc.select_nodes("//wavegenerator/wave")) {
            EXPECT_TRUE(exists(std::string("ini/units/") + n.node().attribute("name").value() + ".xml"));
            ++named;
        }
    }
    EXPECT_GE(named, 5) << "the ooze splits, the herald and the warlord call their bands";
}

// Every unit of the campaign, built from the built data tree with the atlas
// "units" registered, runs its events (walking, stopping, shooting, dying)
// without a line in the engine log: every picture and animation frame it
// names is in the atlas.
TEST_F(Campaign, EveryUnitDrawsFromTheBuiltAtlasWithoutAComplaint) {
    auto& files = eng::FileUtils::getInstance();
    files.setDataRoot(PALISADE_BUILD_DATA);
    registerGameTypes();
    ImageManager::shared().push();
    ImageManager::shared().load_plist("images/units.plist", "units");
    log_.clear();
    std::vector<std::pair<std::string, std::string>> units;
    for (const std::string& c : kCreeps) units.emplace_back("ini/units", c + ".xml");
    for (const std::string& c : kSpawnedOnly) units.emplace_back("ini/units", c + ".xml");
    for (const std::string& f : kFamilies)
        for (int lv = 1; lv <= 4; ++lv) units.emplace_back("ini/units/towers", f + std::to_string(lv) + ".xml");
    for (const auto& [dir, file] : units) {
        SCOPED_TRACE(file);
        auto unit = Unit::create(dir, file);
        ASSERT_TRUE(unit);
        for (const char* event : {"on_move", "on_stop", "on_rotate180", "on_shoot", "on_die"}) unit->runEvent(event);
        unit->update(0.1f);
        EXPECT_EQ(log_, std::vector<std::string>{});
        log_.clear();
    }
    // Decorations are built by the battle screen; their pictures are in the atlas.
    for (const char* kind : {"haystack", "flowers", "cactus", "bones", "snowman", "pine", "icerock"}) {
        SCOPED_TRACE(kind);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((kAssets + "/ini/maps/animations/" + kind + ".xml").c_str()));
        int pictures = 0;
        for (pugi::xpath_node n : doc.select_nodes("//*[@image]")) {
            EXPECT_TRUE(ImageManager::shared().spriteFrame(n.node().attribute("image").value()));
            ++pictures;
        }
        EXPECT_EQ(pictures, 1);
    }
    ImageManager::shared().pop();
    files.setDataRoot(kAssets);
}

TEST_F(Campaign, GreedyBotWinsEveryNormalLevelAndLosesSomeHardOnes) {
    int hardWins = 0, hardGames = 0;
    for (uint64_t index : kLevels) {
        GreedyBot bot;
        SimResult normal = runBattle({.level = int(index), .mode = kGameModeNormal, .seed = 1}, bot);
        EXPECT_TRUE(normal.won) << "level " << index << " lost in normal mode with " << normal.lives << " lives";
        GreedyBot hardBot;
        hardWins += runBattle({.level = int(index), .mode = kGameModeHard, .seed = 1}, hardBot).won;
        ++hardGames;
    }
    EXPECT_GT(hardWins, 0);
    EXPECT_LT(hardWins, hardGames);
}

TEST_F(Campaign, EveryLevelOffersTwoChallengesItCanPlay) {
    for (uint64_t index : kLevels) {
        SCOPED_TRACE(index);
        const std::vector<ChallengeRules> offered = ChallengeRules::ofLevel(int(index));
        ASSERT_EQ(offered.size(), 2u);
        EXPECT_NE(offered[0].id, offered[1].id);
        const std::string exclude = LevelParams::shared().getExclude(index, false);
        for (const ChallengeRules& rules : offered) {
            EXPECT_TRUE(rules.any()) << rules.id;
            // Two families, both offered by the level's build menu.
            if (rules.id == "twofamilies") {
                EXPECT_EQ(rules.towers.size(), 2u);
                for (const std::string& family : rules.towers) EXPECT_EQ(exclude.find(family), std::string::npos) << family;
            }
        }
    }
}

TEST_F(Campaign, GreedyBotKeepsToAChallengesTowers) {
    // Level 3 offers every family but the flame; its challenge allows two.
    for (const std::string challenge : {"", "twofamilies"}) {
        SCOPED_TRACE(challenge);
        GreedyBot bot;
        BattleSim sim({.level = 2, .mode = kGameModeNormal, .seed = 1, .challenge = challenge});
        const SimResult result = sim.run(bot);
        EXPECT_EQ(sim.board().challenge(), challenge);
        std::set<std::string> built;
        for (const TowerTally::Row& row : sim.board().getTowerTally().rows()) built.insert(row.name);
        const bool onlyTheTwo = std::all_of(built.begin(), built.end(), [](const std::string& t) {
            return t == "arrow" || t == "ice";
        });
        // Left to itself the bot builds other families too.
        EXPECT_EQ(onlyTheTwo, !challenge.empty()) << testing::PrintToString(built);
        EXPECT_FALSE(built.empty());
        EXPECT_TRUE(result.finished);
    }
}

// Puts the special creeps on the first road of the first level, with no
// tower built, and watches them: the ooze splits into three, the herald
// calls four runners, the shaman heals a hurt runner beside it, the
// firebrand's fall scorches a tower close by, and the warlord at half
// health calls six wolves.
class SpecialCreeps : public SimPlayer {
public:
    void act(BattleSim& sim) override {
        if (sim.waveNumber() == 0) sim.callWave();
        GameBoard& board = sim.board();
        const float t = sim.time();
        if (!placed_ && sim.waveNumber() == 1) {
            placed_ = true;
            start_ = t;
            const Route& road = board.getCreepsRoutes().front().main;
            Route far = road;
            far.erase(far.begin());  // start past the gate, clear of the wave
            const eng::Vec2 at = far.front().position;
            auto put = [&](const std::string& name, eng::Vec2 p) {
                board.createCreep(name, far, p, 5, 1.0f, eng::Color3B::white());
                return board.getUnits().back();
            };
            ooze_ = put("creep_ooze", at);
            herald_ = put("creep_herald", at);
            shaman_ = put("creep_shaman", at);
            patient_ = put("creep_runner", at + eng::Vec2(10, 0));
            patient_->setCurrentHealth(30);
            firebrand_ = put("creep_firebrand", at);
            warlord_ = put("creep_warlord", at);
            tower_ = Unit::create("ini/units/towers", "arrow1.xml");
            tower_->setRadius(0);  // it shoots at nothing
            board.addUnit(tower_);
        }
        if (!placed_) return;
        for (const auto& u : board.getUnits()) {
            if (u->getType() != UnitType::creep) continue;
            if (seen_.insert(u.get()).second) ++counts[u->getName()];
        }
        const float since = t - start_;
        if (!oozeKilled_ && since > 1) {
            oozeKilled_ = true;
            ooze_->setCurrentHealth(0);
        }
        if (!burnt_ && since > 2) {
            burnt_ = true;
            // The firebrand falls next to the tower.
            tower_->setPosition(firebrand_->getPosition() + eng::Vec2(0, 60));
            firebrand_->setCurrentHealth(0);
        }
        if (!halved_ && since > 3) {
            halved_ = true;
            warlord_->setCurrentHealth(warlord_->getHealth() * 0.45f);
        }
        if (since > 4.5f && patientHealth < 0) patientHealth = patient_->getCurrentHealth();
        if (since > 9 && towerHealth < 0) towerHealth = tower_->getCurrentHealth();
        if (since > 12) {
            done = true;
            for (const auto& u : board.getUnits()) u->setCurrentHealth(0);
        }
    }
    std::map<std::string, int> counts;
    float patientHealth = -1, towerHealth = -1;
    bool done = false;

private:
    bool placed_ = false, oozeKilled_ = false, burnt_ = false, halved_ = false;
    float start_ = 0;
    std::set<Unit*> seen_;
    GameBoard::UnitPtr ooze_, herald_, shaman_, patient_, firebrand_, warlord_, tower_;
};

TEST_F(Campaign, SpecialCreepsDoWhatTheirPagesSay) {
    SpecialCreeps player;
    BattleSim sim({.level = 0, .mode = kGameModeNormal, .seed = 1, .maxTime = 40});
    sim.run(player);
    ASSERT_TRUE(player.done);
    EXPECT_EQ(player.counts["creep_oozeling"], 3);
    // The first wave sends 6 runners in 10 s; the herald's first horn, 7 s
    // after it appears, 4 more.
    EXPECT_GE(player.counts["creep_runner"], 1 + 6 + 4);
    EXPECT_GE(player.counts["creep_scout"], 6) << "the warlord's wolves";
    EXPECT_GE(player.patientHealth, 30 + 60 - 0.01f) << "healed once by the shaman";
    EXPECT_NEAR(player.towerHealth, 100 - 8, 0.5) << "scorched by the firebrand: 8 points over four seconds";
}

// Builds one tower beside the first road of the last level (which excludes
// no family), walks a crowd of creeps past it, and records the most creeps
// it aimed at in one frame.
class CrowdPastOneTower : public SimPlayer {
public:
    CrowdPastOneTower(std::string family, unsigned level) : family_(std::move(family)), level_(level) {}
    void start(BattleSim& sim) override {
        GameBoard& board = sim.board();
        const Route& road = board.getCreepsRoutes().front().main;
        const eng::Vec2 at = road[road.size() / 2].position;
        tower_ = board.buildTower(family_, level_);
        if (!tower_) return;
        tower_->setPosition(at + eng::Vec2(0, 60));
        board.addUnit(tower_);
        for (int i = 0; i < 8; ++i)
            board.createCreep("creep_brute", road, at + eng::Vec2(float(i * 12 - 48), 0), 1, 50.f, eng::Color3B::white());
    }
    void act(BattleSim& sim) override {
        sim.callWave();
        if (tower_) most = std::max(most, tower_->getTargets().size());
    }
    size_t most = 0;

private:
    std::string family_;
    unsigned level_;
    GameBoard::UnitPtr tower_;
};

// Arrows and cannonballs go to one creep; the frost tower aims at more from
// its third level and the tesla coil at several from the first.
TEST_F(Campaign, TowersAimAtAsManyCreepsAsTheirPagesSay) {
    const std::map<std::string, std::vector<size_t>> expected = {
        {"arrow", {1, 1, 1, 1}}, {"cannon", {1, 1, 1, 1}}, {"ice", {1, 1, 2, 3}},
        {"tesla", {2, 2, 3, 3}}, {"flame", {1, 1, 1, 1}},
    };
    for (const auto& [family, counts] : expected) {
        for (unsigned level = 0; level < 4; ++level) {
            SCOPED_TRACE(family + std::to_string(level + 1));
            CrowdPastOneTower player(family, level + 1);
            BattleSim sim({.level = int(kLevels.back()), .mode = kGameModeNormal, .seed = 1, .maxTime = 3});
            sim.run(player);
            EXPECT_EQ(player.most, counts[level]);
        }
    }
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
