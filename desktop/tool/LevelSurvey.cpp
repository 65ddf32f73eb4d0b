/*
 * Plays a level several times with the greedy bot and gathers the runs into one LevelSurvey of
 * results, mean figures per wave, tower places and heat grids. For each run surveyLevel makes a
 * new watcher, which collects creeps and towers through the simulation's callbacks, and a bot
 * wrapper that can note routes and places. Death and leak points go straight into the shared
 * survey, while waves and towers stay in the watcher until the run ends. The grids are filled
 * last, because their size depends on the map measured after the first run.
 */
#include "LevelSurvey.h"

#include <algorithm>
#include <cmath>

#include "battle/Unit.h"
#include "battle/sim/GreedyBot.h"
#include "data/LevelPaths.h"
#include "data/kxTowersInfo.h"
#include "documents/DocumentExists.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "framework/xmlLoader.h"

// Rounds up so that a partial cell at the edge still gets a column or row: 1920x1080 with cells of
// 64 gives 30 columns and 17 rows (16.875 rounded up). A cell size of zero or less becomes 64, and
// earlier counts are dropped.
void HeatGrid::resize(const eng::Size& area, float cellSize) {
    cell = cellSize > 0 ? cellSize : 64;
    columns = std::max(1, int(std::ceil(area.width / cell)));
    rows = std::max(1, int(std::ceil(area.height / cell)));
    counts.assign(size_t(columns * rows), 0);
}

// Cells are stored row by row. A point off the map counts in the nearest edge cell: with 30
// columns of 64, x = 2000 falls in column 31 and is clamped to 29. Before resize there are no
// cells and the point is ignored.
void HeatGrid::add(const eng::Vec2& p) {
    if (counts.empty()) return;
    auto index = [this](float v, int count) {
        // NaN and infinity have no defined conversion to int, so they must be caught before the
        // cast.
        if (!std::isfinite(v)) return 0;
        return std::clamp(int(std::floor(v / cell)), 0, count - 1);
    };
    ++counts[size_t(index(p.y, rows) * columns + index(p.x, columns))];
}

int HeatGrid::total() const {
    int n = 0;
    for (int c : counts) n += c;
    return n;
}

// On an empty range max_element returns the end iterator, which must not be dereferenced.
int HeatGrid::largest() const { return counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end()); }

int LevelSurvey::won() const {
    int n = 0;
    for (const SimResult& r : results) n += r.won;
    return n;
}

double LevelSurvey::meanLives() const {
    if (results.empty()) return 0;
    double sum = 0;
    for (const SimResult& r : results) sum += r.lives;
    return sum / double(results.size());
}

// A file that exists but yields no root element counts as absent too. The error text is written
// only on failure.
bool levelExists(int level, std::string& error) {
    const std::string file = levelFileToRead(level);
    if (level >= 0 && isDocExist(file) && xmlLoader::getDoc(file)->document_element()) return true;
    error = "level " + std::to_string(level) + " has no level file (" + levelMapFile(level) + ")";
    return false;
}

namespace {

// The damage per second of a tower as its unit file gives it.
float towerDamagePerSecond(const Unit& tower) {
    const auto& figures = kxTowersInfo::shared().getFigures(tower.getUnitFamilyName());
    // Levels count from 1 and the figures from 0; level 0 is read as level 1, and a level past the
    // table gives no damage.
    const unsigned level = std::max(1u, tower.getLevel());
    if (level > figures.size()) return 0;
    const auto& f = figures[level - 1];
    return f.hitDamage * f.hitsPerSecond;
}

// One run's watcher: counts into the survey and keeps this run's towers.
class RunWatcher : public SimObserver {
public:
    RunWatcher(LevelSurvey& survey, bool map) : survey_(survey), map_(map) {}

    void creepEntered(const Unit& creep, int wave) override {
        Wave& w = waveAt(wave);
        ++w.creeps;
        w.health += creep.getHealth();
    }
    void creepDied(const Unit& creep, int) override {
        if (map_) survey_.deathPoints.push_back(creep.getPosition());
    }
    void creepLeaked(const Unit& creep, int) override {
        if (map_) survey_.leakPoints.push_back(creep.getPosition());
    }
    void towerBuilt(const Unit& tower, int wave) override {
        // Must be asked before the next line, where operator[] inserts the place. A later build on
        // the same place updates the figures but keeps its first wave.
        const bool first = !towers_.count(tower.getTowerPlaceName());
        SurveyTower& t = towers_[tower.getTowerPlaceName()];
        if (first) t.firstWave = wave;
        t.place = tower.getTowerPlaceName();
        t.family = tower.getUnitFamilyName();
        t.level = tower.getLevel();
        t.position = tower.getPosition();
        t.radius = tower.getRadius();
        t.damagePerSecond = towerDamagePerSecond(tower);
        closeWavesBefore(wave);
    }
    void waveStarted(int wave) override { closeWavesBefore(wave); }

    // The standing damage of every wave not yet closed: what stood when the
    // run ended.
    void finish() { closeWavesBefore(int(waves_.size()) + 1); }

    const std::map<std::string, SurveyTower>& towers() const { return towers_; }

    struct Wave {
        int creeps = 0;
        double health = 0;
        double damagePerSecond = 0;
        bool closed = false;
    };
    const std::vector<Wave>& waves() const { return waves_; }

private:
    // Waves count from 1, and anything lower shares the first entry. The list grows on demand,
    // which can move its entries, so a returned reference holds only until the next call.
    Wave& waveAt(int wave) {
        const size_t index = size_t(std::max(1, wave) - 1);
        if (waves_.size() <= index) waves_.resize(index + 1);
        return waves_[index];
    }
    // A wave's damage is what stands by the time the next one starts; a
    // build in a later wave does not count for it.
    void closeWavesBefore(int wave) {
        // Makes sure the previous wave has an entry even if no creep entered in it, so that it can
        // be closed below.
        if (wave >= 2) waveAt(wave - 1);
        double standing = 0;
        for (const auto& [name, t] : towers_) standing += t.damagePerSecond;
        for (size_t i = 0; i < waves_.size() && int(i) + 1 < wave; ++i) {
            // A closed wave keeps the damage it was first given, however many towers follow.
            if (waves_[i].closed) continue;
            waves_[i].damagePerSecond = standing;
            waves_[i].closed = true;
        }
    }

    LevelSurvey& survey_;
    bool map_;
    std::map<std::string, SurveyTower> towers_;
    std::vector<Wave> waves_;
};

// The greedy bot, noting the map as the level opens.
class MapNotingBot : public SimPlayer {
public:
    MapNotingBot(LevelSurvey& survey, bool note) : survey_(survey), note_(note) {}
    void start(BattleSim& sim) override {
        // Runs before the bot starts; measureMap later needs these routes and places.
        if (note_) {
            survey_.routes = sim.board().getCreepsRoutes();
            survey_.places.clear();
            for (BattleTowerPlace* place : sim.placeList()) survey_.places.push_back(place->getDefinition());
        }
        bot_.start(sim);
    }
    void act(BattleSim& sim) override { bot_.act(sim); }

private:
    LevelSurvey& survey_;
    bool note_;
    GreedyBot bot_;
};

// The map's size: its background picture's, grown to hold every route
// point and place (as the battle screen grows it), else the battle screen's
// fallback size.
void measureMap(LevelSurvey& survey) {
    auto& files = eng::FileUtils::getInstance();
    const std::string picture = levelBackgroundImage(survey.level);
    eng::Size area(2048, 1536);
    if (files.isFileExist(picture)) {
        eng::Image image;
        if (image.decode(files.getDataFromFile(picture)) && image.width > 0 && image.height > 0) {
            area = eng::Size(float(image.width), float(image.height));
            survey.background = picture;
        }
    }
    // Grows only to the right and in height: a point at 2100,900 turns 2048x1536 into 2100x1536.
    auto hold = [&area](const eng::Vec2& p) {
        area.width = std::max(area.width, p.x);
        area.height = std::max(area.height, p.y);
    };
    for (const TripleRoute& route : survey.routes)
        for (const Route* lane : {&route.main, &route.left, &route.right})
            for (const RoutePoint& p : *lane) hold(p.position);
    for (const TowerPlaceDef& place : survey.places) hold(place.position);
    survey.area = area;
}

}  // namespace

LevelSurvey surveyLevel(const SurveyOptions& options) {
    LevelSurvey survey;
    survey.level = options.level;
    survey.mode = options.mode;
    std::vector<SurveyWave> sums;
    // At least one run is played, even when zero or fewer are asked for.
    for (int k = 0; k < std::max(1, options.runs); ++k) {
        const bool first = k == 0;
        RunWatcher watcher(survey, options.map);
        MapNotingBot bot(survey, first && options.map);
        SimOptions sim;
        sim.level = options.level;
        sim.mode = options.mode;
        // Each run gets its own seed, counted up from the first: 7, 8, 9 for three runs from 7.
        sim.seed = options.seed + uint32_t(k);
        sim.observer = &watcher;
        survey.results.push_back(runBattle(sim, bot));
        watcher.finish();
        // Has to follow runBattle, since the routes and places are noted while the battle starts.
        // The towers listed are those of this first run alone.
        if (first && options.map) {
            measureMap(survey);
            for (const auto& [name, t] : watcher.towers()) survey.towers.push_back(t);
        }
        for (const auto& [name, t] : watcher.towers()) {
            ++survey.buildRuns[name];
            survey.firstBuildWave[name] += t.firstWave;
        }
        const auto& waves = watcher.waves();
        if (sums.size() < waves.size()) sums.resize(waves.size());
        for (size_t i = 0; i < waves.size(); ++i) {
            sums[i].wave = int(i) + 1;
            sums[i].creeps += waves[i].creeps;
            sums[i].health += waves[i].health;
            sums[i].damagePerSecond += waves[i].damagePerSecond;
            // Counts only the runs that got as far as this wave, so the means below are not
            // thinned by runs that ended sooner: 30 creeps over 2 of 10 runs give 15.
            ++sums[i].runs;
        }
    }
    for (SurveyWave& w : sums) {
        if (w.runs == 0) continue;
        w.creeps /= w.runs;
        w.health /= w.runs;
        w.damagePerSecond /= w.runs;
    }
    survey.waves = sums;
    // The sum becomes a mean over the runs that built there: first builds in waves 2 and 4 give 3.
    // Both maps gain their keys together, so the divisor is at least 1.
    for (auto& [name, wave] : survey.firstBuildWave) wave /= survey.buildRuns[name];
    if (options.map) {
        // The grids follow the map, known once the first run has opened it.
        survey.deaths.resize(survey.area, options.cell);
        survey.leaks.resize(survey.area, options.cell);
        for (const eng::Vec2& p : survey.deathPoints) survey.deaths.add(p);
        for (const eng::Vec2& p : survey.leakPoints) survey.leaks.add(p);
    }
    return survey;
}
