/*
 * Runs a battle frame by frame on a board and screen of its own, inside a scratch save folder. The
 * constructor points the writable path there and drops the shared progress tables; run() loads the
 * level, then lets the player act and makes one step until the battle finishes or time runs out;
 * the destructor puts the path back. The screen's kill and leak counts become the result's wave
 * lines. The path, rand(), the scheduler and the progress tables belong to the whole process, so
 * two simulations must not be alive at once.
 */
#include "battle/sim/BattleSim.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "battle/Collection.h"
#include "battle/BoardEvents.h"
#include "data/ScoreCounter.h"
#include "battle/Unit.h"
#include "battle/WaveGenerator.h"
#include "data/Achievements.h"
#include "data/DataBase.h"
#include "data/LevelParams.h"
#include "data/UserData.h"
#include "data/kxTowersInfo.h"
#include "data/kxUnitInfo.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scheduler.h"
#include "inventory/GearsBase.h"
#include "inventory/InventoryGear.h"
#include "inventory/TowerEquipment.h"

namespace {

// Forgets the progress tables, so the next use reads the scratch save.
void dropProgress() {
    // Every shared table that holds progress has to be in this list: one left out would carry its
    // state from one run into the next.
    TowerEquipment::destroy();
    InventoryGear::destroy();
    GearsBase::destroy();
    WaveGenerator::destroy();
    Collection::destroy();
    Achievements::destroy();
    LevelParams::destroy();
    kxTowersInfo::destroy();
    ScoreCounter::destroy();
    UserData::destroy();
}

// Copies the save files of a player's save directory into the scratch
// directory; the source is only read.
void copySave(const std::string& from, const std::string& to) {
    namespace fs = std::filesystem;
    for (const char* name : {"savedata.dat", "savedata2.dat"}) {
        std::error_code ec;
        const fs::path source = fs::path(from) / name;
        if (fs::is_regular_file(source, ec)) fs::copy_file(source, fs::path(to) / name, ec);
    }
}

// The wave running now, as the observer is told it.
int currentWave() { return int(WaveGenerator::shared().getWaveIndex()); }

}  // namespace

void SimScreen::onCreateUnit(Unit* unit) {
    HeadlessBattleScreen::onCreateUnit(unit);
    if (!unit || !observer) return;
    if (unit->getType() == UnitType::creep) observer->creepEntered(*unit, currentWave());
    else if (unit->getType() == UnitType::tower) observer->towerBuilt(*unit, currentWave());
}

void SimScreen::onDeathUnit(Unit* unit) {
    HeadlessBattleScreen::onDeathUnit(unit);
    if (!unit || unit->getType() != UnitType::creep) return;
    ++kills;
    if (observer) observer->creepDied(*unit, currentWave());
}

// The unit is looked at before the base class takes the node. A creep with no health left is not a
// leak, so one that was killed is not counted in both totals.
void SimScreen::removeObject(eng::Node* node) {
    // A creep leaving with health has reached the end of its route.
    if (auto* unit = dynamic_cast<Unit*>(node))
        if (unit->getType() == UnitType::creep && unit->getCurrentHealth() > 0) {
            ++leaked;
            if (observer) observer->creepLeaked(*unit, currentWave());
        }
    HeadlessBattleScreen::removeObject(node);
}

BattleSim::BattleSim(const SimOptions& options) : options_(options) {
    auto& files = eng::FileUtils::getInstance();
    oldWritable_ = files.getWritablePath();
    std::string pattern = (std::filesystem::temp_directory_path() / "palisade-sim-XXXXXX").string();
    // mkdtemp replaces the X's in the string's own buffer, so pattern holds the real folder name
    // afterwards.
    scratch_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    files.setWritablePath(scratch_);
    if (!options.fromSave.empty() && !scratch_.empty()) copySave(options.fromSave, scratch_);
    // Must come after the path change and the copy: tables loaded earlier would still hold the
    // caller's progress.
    dropProgress();
    bookBoardEvents();
    std::srand(options.seed);
    screen_.setGameArea(options.gameArea);
    screen_.observer = options.observer;
    board_.setScreen(&screen_);
}

BattleSim::~BattleSim() {
    // The board is emptied while the screen and the progress tables still exist. The scheduler
    // outlives this object, so callbacks left in it could run after the battle is gone.
    board_.clear();
    UnitBoard::setCurrent(nullptr);
    eng::Director::getInstance().getScheduler().unscheduleAll();
    dropProgress();
    eng::FileUtils::getInstance().setWritablePath(oldWritable_);
    if (!scratch_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(scratch_, ec);
    }
}

bool BattleSim::callWave() {
    WaveGenerator& gen = WaveGenerator::shared();
    if (!gen.isAnnounced() || gen.isRunning()) return false;
    gen.resume();
    return true;
}

bool BattleSim::build(BattleTowerPlace* place, const std::string& family) {
    if (!place || !place->getReadyToBuild()) return false;
    // createTower is given only the family; the place reaches it as the screen's selected place,
    // which is cleared again whether or not the tower was made.
    screen_.selectPlace(place);
    bool ok = bool(board_.createTower(family));
    screen_.selectPlace(nullptr);
    return ok;
}

bool BattleSim::upgrade(const GameBoard::UnitPtr& tower) {
    GameBoard::UnitPtr upgraded = board_.upgradeTower(tower);
    if (upgraded && options_.observer) options_.observer->towerBuilt(*upgraded, currentWave());
    return bool(upgraded);
}

bool BattleSim::sell(const GameBoard::UnitPtr& tower) {
    if (!tower) return false;
    const size_t before = board_.getUnits().size();
    board_.removeTower(tower);
    // The outcome is read from the unit count: 12 units before and 11 after is a sale, 12 and 12 a
    // refusal.
    return board_.getUnits().size() < before;
}

bool BattleSim::dig(BattleTowerPlace* place) {
    if (!place || place->getReadyToBuild() || board_.getMoneyLevel() < kxTowersInfo::shared().digCost()) return false;
    board_.activateTowerPlace(place);
    return true;
}

bool BattleSim::bonus(const eng::Vec2& point, const std::string& item) { return board_.createBonusItem(point, item); }

GameBoard::UnitPtr BattleSim::towerOn(const std::string& placeName) const {
    for (const auto& u : board_.getUnits())
        if (u->getType() == UnitType::tower && u->getTowerPlaceName() == placeName) return u;
    return nullptr;
}

BattleTowerPlace* BattleSim::place(const std::string& name) const { return screen_.findPlace(name); }

std::vector<BattleTowerPlace*> BattleSim::placeList() {
    std::vector<BattleTowerPlace*> list;
    for (const auto& place : screen_.places()) list.push_back(place.get());
    return list;
}

void BattleSim::step() {
    // The rate stretches the step, not the number of frames: 1/30 s at rate 2 moves the battle
    // 1/15 s in one frame, and waveTime() and maxTime count those battle seconds.
    const float dt = options_.dt * rate_;
    screen_.update(dt);
    eng::Director::getInstance().getScheduler().update(dt);
    board_.update(dt);
    time_ += dt;
}

void BattleSim::prepareProgress() {
    // A player's save brings its own progress.
    if (!options_.campaignProgress || !options_.fromSave.empty()) return;
    std::vector<uint64_t> levels;
    LevelParams::shared().fetch(levels);
    int passed = 0;
    // A bonus level is played as after the whole campaign below it.
    for (uint64_t index : levels) passed += index < uint64_t(options_.level) && !LevelParams::shared().isBonus(index);
    // For level 4 with ordinary levels 0 to 3 below it, passed is 4 and the stars given are 3, 2,
    // 3, 2.
    UserData::shared().level_setCountPassed(passed);
    for (int i = 0; i < passed; ++i) {
        UserData::shared().level_complite(i);
        Collection::shared().levelResult(i, i % 2 == 0 ? 3 : 2);
    }
    kxTowersInfo::shared().checkAvailabledTowers();
}

// Needs the level loaded, since routes and places come from it. The area only grows: a point at x
// 2000 widens 2048 to 2100, while y 1400 needs 1500 and leaves 1536 as it is.
void BattleSim::fitGameArea() {
    eng::Size area = options_.gameArea;
    auto hold = [&area](const eng::Vec2& p) {
        constexpr float kMargin = 100;
        area.width = std::max(area.width, p.x + kMargin);
        area.height = std::max(area.height, p.y + kMargin);
    };
    for (const TripleRoute& route : board_.getCreepsRoutes())
        for (const Route* lane : {&route.main, &route.left, &route.right})
            for (const RoutePoint& p : *lane) hold(p.position);
    for (const auto& place : screen_.places()) hold(place->getDefinition().position);
    screen_.setGameArea(area);
}

SimResult BattleSim::run(SimPlayer& player) {
    SimResult result;
    prepareProgress();
    board_.loadLevel(options_.level, options_.mode, options_.challenge);
    fitGameArea();
    player.start(*this);
    ScoreCounter& counter = ScoreCounter::shared();
    int killsBefore = 0, leakedBefore = 0;
    // Lives and money are the standing totals, kills and leaks the difference since the last line:
    // 14 kills at one close and 31 at the next give 17. The time before the first wave gets no
    // line.
    auto closeWave = [&] {
        if (waveNumber_ == 0) return;
        result.waves.push_back({waveNumber_, counter.getMoney(kScoreLives), counter.getMoney(kScoreBattleMoney),
                                screen_.kills - killsBefore, screen_.leaked - leakedBefore});
        killsBefore = screen_.kills;
        leakedBefore = screen_.leaked;
    };
    while (!board_.getIsGameFinished() && time_ < options_.maxTime) {
        player.act(*this);
        step();
        ++result.frames;
        ++frame_;
        // The wave is checked after the step, so what happened in the frame that brings a new wave
        // belongs to the old one; closeWave() has to run before waveNumber_ changes.
        const int number = int(WaveGenerator::shared().getWaveIndex());
        if (number != waveNumber_) {
            closeWave();
            waveNumber_ = number;
            waveStart_ = time_;
            if (options_.observer) options_.observer->waveStarted(number);
        }
    }
    closeWave();
    result.finished = board_.getIsGameFinished();
    result.lives = counter.getMoney(kScoreLives);
    // A battle stopped at the time limit is not won whatever lives are left, and gets no stars and
    // so no gold.
    result.won = result.finished && result.lives >= 1;
    result.stars = result.finished ? screen_.finish.stars : 0;
    // An endless level is never won, but its waves earn stars and gold.
    result.gold = result.stars > 0 ? int(LevelParams::shared().getAwardGold(uint64_t(options_.level), result.stars,
                                                                      options_.mode == kGameModeHard))
                             : 0;
    result.battleTime = time_;
    result.wavesSurvived = result.finished ? screen_.finish.wavesSurvived : -1;
    if (!options_.fromSave.empty()) {
        std::vector<std::string> towers;
        kxTowersInfo::shared().fetch(towers);
        for (const std::string& tower : towers) {
            InventoryGear::List items;
            TowerEquipment::shared().getEquipment(tower, items);
            for (const auto& item : items)
                result.gear.push_back(tower + " " + item->getName() + " " + std::to_string(item->getLevel()));
        }
    }
    return result;
}

// The result holds only values, so it stays good after the simulation is destroyed and its scratch
// folder deleted.
SimResult runBattle(const SimOptions& options, SimPlayer& player) {
    BattleSim sim(options);
    return sim.run(player);
}
