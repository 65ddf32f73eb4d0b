// The game board's frame: the target search alone (the full registry scan
// against the bucket index) and one whole board update, for N creeps
// walking and M towers firing (N = 250, 1,000, 4,000; M = 30, 60, 120); and
// a whole shipped level played by the simulator's greedy bot, reported as
// battle time per wall-clock time.
//
// Scenes use the simulator's test campaign (tests/fixtures/battle/campaign):
// goblins that cannot die walk back and forth over a 2048 x 1536 map on
// eight roads, archer towers (bullets) and tesla coils (direct hits on two
// targets) stand beside the roads.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/GameBoard.h"
#include "battle/HeadlessBattleScreen.h"
#include "battle/ScoreCounter.h"
#include "battle/Unit.h"
#include "battle/sim/BattleSim.h"
#include "battle/sim/GreedyBot.h"
#include "data/DataBase.h"
#include "data/LevelParams.h"
#include "data/kxUnitInfo.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

constexpr float kWidth = 2048, kHeight = 1536, kDt = 1.f / 60;
constexpr int kRoads = 8;

void useRoot(const std::string& root) {
    eng::setLogSink([](std::string_view) {});
    auto& files = eng::FileUtils::getInstance();
    files.setDataRoot(root);
    files.setSearchPaths({""});
    kxUnitInfo::destroy();
    DataBase::destroy();
    LevelParams::destroy();
}

float roadY(int k) { return 120 + float(k) * (kHeight - 240) / float(kRoads - 1); }

// A scene of its own: a board, its screen and the units on them.
struct Scene {
    HeadlessBattleScreen screen;
    GameBoard board;

    Scene(int creeps, int towers) {
        useRoot(std::string(PALISADE_FIXTURES) + "/battle/campaign");
        std::srand(1);
        screen.setGameArea({kWidth, kHeight});
        board.setScreen(&screen);
        UnitBoard::setCurrent(&board);
        ScoreCounter::shared().setMoney(kScoreLives, 1000000, false);
        board.onStartWave(WaveInfo());  // started, with waves still to come: the level never ends
        for (int i = 0; i < creeps; ++i) {
            const int road = i % kRoads;
            const float y = roadY(road);
            // Back and forth across the map, so nobody reaches the end.
            Route route;
            const float start = 20 + float(std::rand() % 2000);
            route.emplace_back(eng::Vec2(start, y));
            for (int lap = 0; lap < 40; ++lap) {
                route.emplace_back(eng::Vec2(kWidth - 20, y));
                route.emplace_back(eng::Vec2(20, y));
            }
            board.createCreep("goblin", route, route.front().position, 5, 1e6f, eng::Color3B::white());
        }
        for (int i = 0; i < towers; ++i) {
            auto tower = Unit::create("ini/units/towers", i % 2 ? "tesla1.xml" : "archer1.xml");
            const int road = i % kRoads;
            const float x = 60 + float((i / kRoads) * 1900 / std::max(1, towers / kRoads)) + float(road % 2) * 40;
            tower->setPosition({std::min(x, kWidth - 60), roadY(road) + 60});
            tower->setTowerPlaceUnit(true);
            board.addUnit(tower);
        }
        // Settle: towers find targets, bullets are in the air.
        for (int i = 0; i < 30; ++i) board.update(kDt);
    }
    ~Scene() {
        board.clear();
        UnitBoard::setCurrent(nullptr);
    }
};

void searchArgs(benchmark::internal::Benchmark* b) {
    for (int creeps : {250, 1000, 4000})
        for (int towers : {30, 60, 120}) b->Args({creeps, towers});
    b->Unit(benchmark::kMicrosecond);
}

void targetSearch(benchmark::State& state, GameBoard::TargetSearch search) {
    Scene scene(int(state.range(0)), int(state.range(1)));
    scene.board.setTargetSearch(search);
    for (auto _ : state) {
        scene.board.refreshTargetsForTowers();
        scene.board.refreshTargetsForEnemies();
    }
    state.counters["units"] = double(scene.board.getUnits().size());
}

void BM_TargetSearchReference(benchmark::State& state) { targetSearch(state, GameBoard::TargetSearch::reference); }
void BM_TargetSearchIndexed(benchmark::State& state) { targetSearch(state, GameBoard::TargetSearch::indexed); }
BENCHMARK(BM_TargetSearchReference)->Apply(searchArgs);
BENCHMARK(BM_TargetSearchIndexed)->Apply(searchArgs);

void boardUpdate(benchmark::State& state, GameBoard::TargetSearch search) {
    Scene scene(int(state.range(0)), int(state.range(1)));
    scene.board.setTargetSearch(search);
    for (auto _ : state) {
        scene.screen.update(kDt);
        scene.board.update(kDt);
    }
    state.counters["units"] = double(scene.board.getUnits().size());
}

void BM_BoardUpdateReference(benchmark::State& state) { boardUpdate(state, GameBoard::TargetSearch::reference); }
void BM_BoardUpdateIndexed(benchmark::State& state) { boardUpdate(state, GameBoard::TargetSearch::indexed); }
BENCHMARK(BM_BoardUpdateReference)->Apply(searchArgs);
BENCHMARK(BM_BoardUpdateIndexed)->Apply(searchArgs);

// Every shipped level (fifteen), played by the greedy bot in normal mode; the
// counter "x_realtime" is battle seconds per wall-clock second.
void BM_ShippedLevel(benchmark::State& state) {
    useRoot(PALISADE_BUILD_DATA);
    std::vector<uint64_t> levels;
    LevelParams::shared().fetch(levels);
    if (levels.empty()) {
        state.SkipWithError("no shipped level");
        return;
    }
    const int level = int(levels[size_t(state.range(0)) % levels.size()]);
    double battle = 0, wall = 0;
    for (auto _ : state) {
        GreedyBot bot;
        const auto t0 = std::chrono::steady_clock::now();
        SimResult r = runBattle({.level = level, .mode = kGameModeNormal, .seed = 1}, bot);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        battle += r.battleTime;
        state.counters["won"] = r.won;
    }
    state.counters["level"] = level;
    state.counters["battle_s"] = battle / double(state.iterations());
    state.counters["x_realtime"] = battle / wall;
}
BENCHMARK(BM_ShippedLevel)->DenseRange(0, 14)->Unit(benchmark::kMillisecond);

}  // namespace
