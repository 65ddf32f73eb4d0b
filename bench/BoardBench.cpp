// The game board's frame: the target search alone (the full registry scan
// against the bucket index) and one whole board update, for N creeps
// walking and M towers firing (N = 250, 1,000, 4,000; M = 30, 60, 120),
// indexed also with every tower on the "strongest" targeting mode (which
// ranks the creeps in range instead of taking the first ones); and
// a whole shipped level played by the simulator's greedy bot, reported as
// battle time per wall-clock time; a mover and a hundred creeps on
// long routes; and reading long wave lists.
//
// Scenes use the simulator's test campaign (tests/fixtures/battle/campaign):
// goblins that cannot die walk back and forth over a 2048 x 1536 map on
// eight roads, archer towers (bullets) and tesla coils (direct hits on two
// targets) stand beside the roads.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/GameBoard.h"
#include "battle/HeadlessBattleScreen.h"
#include "battle/Mover.h"
#include "data/ScoreCounter.h"
#include "battle/Unit.h"
#include "battle/WaveGenerator.h"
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

    Scene(int creeps, int towers, TargetMode mode = TargetMode::standard) {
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
            board.setTargetMode(tower, mode);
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

// Every unit's targets after one search of each kind.
std::vector<std::vector<Unit*>> targetLists(GameBoard& board, GameBoard::TargetSearch search) {
    board.setTargetSearch(search);
    board.refreshTargetsForTowers();
    board.refreshTargetsForEnemies();
    std::vector<std::vector<Unit*>> lists;
    for (const auto& u : board.getUnits()) {
        lists.emplace_back();
        for (const auto& t : u->getTargets()) lists.back().push_back(t.get());
    }
    return lists;
}

void targetSearch(benchmark::State& state, GameBoard::TargetSearch search, TargetMode mode = TargetMode::standard) {
    Scene scene(int(state.range(0)), int(state.range(1)), mode);
    // A fast search that gives other lists than the full scan is no search.
    if (targetLists(scene.board, GameBoard::TargetSearch::indexed) !=
        targetLists(scene.board, GameBoard::TargetSearch::reference)) {
        state.SkipWithError("the indexed search disagrees with the full scan");
        return;
    }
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
void BM_TargetSearchIndexedStrongest(benchmark::State& state) {
    targetSearch(state, GameBoard::TargetSearch::indexed, TargetMode::strongest);
}
BENCHMARK(BM_TargetSearchIndexedStrongest)->Apply(searchArgs);

void boardUpdate(benchmark::State& state, GameBoard::TargetSearch search, TargetMode mode = TargetMode::standard) {
    Scene scene(int(state.range(0)), int(state.range(1)), mode);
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
void BM_BoardUpdateIndexedStrongest(benchmark::State& state) {
    boardUpdate(state, GameBoard::TargetSearch::indexed, TargetMode::strongest);
}
BENCHMARK(BM_BoardUpdateIndexedStrongest)->Apply(searchArgs);

// One mover walking a whole route of N points (1,000 to 100,000), a point
// every 10 scene points, at 100 points a second in frames of 1/30 s.
void BM_MoverLongRoute(benchmark::State& state) {
    const int points = int(state.range(0));
    Route route;
    for (int i = 0; i < points; ++i) route.emplace_back(eng::Vec2(float(i) * 10, 100 + float(i % 2) * 10));
    long frames = 0;
    for (auto _ : state) {
        std::srand(1);
        Mover mover;
        mover.setVelocity(3000);
        bool done = false;
        mover.setOnFinish([&done] { done = true; });
        mover.setRoute(route);
        while (!done) {
            mover.update(1.f / 30);
            ++frames;
        }
    }
    state.counters["frames"] = double(frames) / double(state.iterations());
}
BENCHMARK(BM_MoverLongRoute)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

// A board whose one route has N points (1,000 to 100,000): 100 creeps sent
// on it as a wave sends them, then one battle second of updates. Counters:
// the heap each creep took ("bytes_per_creep") and the time of the sending.
void BM_CreepsOnALongRoute(benchmark::State& state) {
    useRoot(std::string(PALISADE_FIXTURES) + "/battle/campaign");
    const int points = int(state.range(0));
    constexpr int kCreeps = 100;
    double bytes = 0, sending = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            HeadlessBattleScreen screen;
            screen.setGameArea({kWidth, kHeight});
            GameBoard board;
            board.setScreen(&screen);
            UnitBoard::setCurrent(&board);
            ScoreCounter::shared().setMoney(kScoreLives, 1000000, false);
            board.onStartWave(WaveInfo());
            TripleRoute route;
            for (int i = 0; i < points; ++i) route.main.emplace_back(eng::Vec2(20 + float(i % 2000), roadY(i % kRoads)));
            board.setCreepsRoutes({route});
            std::srand(1);
            state.ResumeTiming();
            const auto t0 = std::chrono::steady_clock::now();
            const size_t before = mallinfo2().uordblks;
            for (int i = 0; i < kCreeps; ++i) board.createCreep("goblin", RouteSubType::main, 0, 5, 1e6f, eng::Color3B::white());
            bytes = double(mallinfo2().uordblks - before) / kCreeps;
            sending += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            for (int i = 0; i < 60; ++i) board.update(kDt);
            state.PauseTiming();
            board.clear();
            UnitBoard::setCurrent(nullptr);
        }
        state.ResumeTiming();
    }
    state.counters["bytes_per_creep"] = bytes;
    state.counters["send_ms"] = 1000 * sending / double(state.iterations());
}
BENCHMARK(BM_CreepsOnALongRoute)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

// Reading a wave list of 100,000 waves of each form: the time, and the
// memory the generator keeps per wave ("bytes_per_wave", from the heap's
// statistics).
void BM_WaveListLoad(benchmark::State& state) {
    static const char* const kForms[] = {
        R"(<wave name="creep_runner" count="6" delay="2" healthrate="2.4" score="5" routeindex="0"/>)",
        R"(<wave name="creep_runner" count="2147483647" delay="2" healthrate="2.4" score="5" routeindex="0"/>)",
        R"(<wave healthrate="1" delay="1"><c name="creep_runner"/><c name="creep_scout"/></wave>)",
    };
    constexpr int kWaves = 100000;
    std::string xml = "<waves>";
    for (int i = 0; i < kWaves; ++i) xml += kForms[state.range(0)];
    xml += "</waves>";
    pugi::xml_document doc;
    doc.load_string(xml.c_str());
    eng::setLogSink([](std::string_view) {});
    double bytes = 0;
    for (auto _ : state) {
        WaveGenerator::destroy();
        const size_t before = mallinfo2().uordblks;
        WaveGenerator::shared().load(doc.document_element());
        bytes = double(mallinfo2().uordblks - before) / kWaves;
        state.PauseTiming();
        WaveGenerator::destroy();
        state.ResumeTiming();
    }
    state.counters["bytes_per_wave"] = bytes;
}
BENCHMARK(BM_WaveListLoad)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Every shipped level, played by the greedy bot in normal mode; the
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
