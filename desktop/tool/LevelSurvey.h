#pragma once
// LevelSurvey: what N simulated runs of the greedy bot show about a level:
// the map (size, routes, tower places as the level opens), where creeps
// died and got through (counts per grid cell), how often the bot built on
// each place, the towers standing at the end of the first run, and per
// wave the creeps, their total health and the damage per second of the
// towers standing by the end of that wave. Results of every run too, so a
// chart reads the same figures `palisade-tool sim --runs` prints.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "battle/GameMode.h"
#include "battle/TowerPlaceDef.h"
#include "battle/TripleRoute.h"
#include "battle/sim/BattleSim.h"
#include "engine/Geometry.h"

// Counts of points per square cell over the map.
struct HeatGrid {
    float cell = 64;
    int columns = 0, rows = 0;
    std::vector<int> counts;  // row-major from the map's bottom row

    void resize(const eng::Size& area, float cellSize);
    // Points off the map count in the border cells.
    void add(const eng::Vec2& p);
    int at(int column, int row) const { return counts[size_t(row * columns + column)]; }
    int total() const;
    int largest() const;
};

struct SurveyTower {
    std::string place, family;
    unsigned level = 1;
    eng::Vec2 position;
    float radius = 0;
    float damagePerSecond = 0;
    int firstWave = 0;  // the wave running when the place was first built on
};

struct SurveyWave {
    int wave = 0;  // from 1
    // Means over the runs that reached the wave.
    double creeps = 0;
    double health = 0;
    double damagePerSecond = 0;
    int runs = 0;
};

struct LevelSurvey {
    int level = 0;
    GameMode mode = kGameModeNormal;
    eng::Size area;          // the map's size (its background picture's, else what holds routes and places)
    std::string background;  // the background picture in the data tree; empty when there is none
    std::vector<TripleRoute> routes;
    std::vector<TowerPlaceDef> places;               // as the level opens
    std::vector<eng::Vec2> deathPoints, leakPoints;  // over every run, in map coordinates
    HeatGrid deaths, leaks;
    std::map<std::string, int> buildRuns;  // place name -> runs in which the bot built there
    // place name -> the mean wave (0: before the first) of the first build there, over those runs
    std::map<std::string, double> firstBuildWave;
    std::vector<SurveyTower> towers;       // standing at the end of the first run
    std::vector<SurveyWave> waves;
    std::vector<SimResult> results;  // one per run, seeds seed, seed + 1, ...

    int won() const;
    double meanLives() const;
};

struct SurveyOptions {
    int level = 0;
    GameMode mode = kGameModeNormal;
    uint32_t seed = 1;
    int runs = 20;
    float cell = 64;
    // Without the picture's map, only results and wave figures are kept.
    bool map = true;
};

// False with a message when the level has no file.
bool levelExists(int level, std::string& error);
LevelSurvey surveyLevel(const SurveyOptions& options);
