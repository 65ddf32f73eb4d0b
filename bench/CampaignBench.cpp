// The whole campaign played by the simulator's greedy bot: every shipped
// level in normal and in hard mode, seed 1, from the built data tree. One
// iteration is the whole campaign; the goal is under 10 s. Counters: the
// levels won in each mode and the battle time played.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "battle/sim/BattleSim.h"
#include "battle/sim/GreedyBot.h"
#include "data/DataBase.h"
#include "data/LevelParams.h"
#include "data/kxUnitInfo.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

void BM_WholeCampaign(benchmark::State& state) {
    eng::setLogSink([](std::string_view) {});
    auto& files = eng::FileUtils::getInstance();
    files.setDataRoot(PALISADE_BUILD_DATA);
    files.setSearchPaths({""});
    kxUnitInfo::destroy();
    DataBase::destroy();
    LevelParams::destroy();
    std::vector<uint64_t> levels;
    LevelParams::shared().fetch(levels);
    if (levels.empty()) {
        state.SkipWithError("no shipped level");
        return;
    }
    int normalWins = 0, hardWins = 0;
    double battle = 0;
    for (auto _ : state) {
        normalWins = hardWins = 0;
        battle = 0;
        for (uint64_t level : levels) {
            for (GameMode mode : {kGameModeNormal, kGameModeHard}) {
                GreedyBot bot;
                SimResult r = runBattle({.level = int(level), .mode = mode, .seed = 1}, bot);
                (mode == kGameModeNormal ? normalWins : hardWins) += r.won;
                battle += r.battleTime;
            }
        }
    }
    state.counters["levels"] = double(levels.size());
    state.counters["normal_won"] = normalWins;
    state.counters["hard_won"] = hardWins;
    state.counters["battle_s"] = battle;
}
BENCHMARK(BM_WholeCampaign)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
