// palisade-tool sim LEVEL [--hard] [--challenge ID] [--bot greedy | --plan FILE] [--seed S] [--runs N]
//                  [--jobs N] [--json FILE] [--fps F] [--from-save DIR]
//
// Plays a level headless as fast as it can and prints one line per wave
// (lives, money, kills, creeps leaked) and the result; with --runs, one
// result line per seed (S, S + 1, ...) and the distribution over them,
// played by --jobs processes at once (default: one per core) with the same
// lines as one job. --json writes the per-run results to FILE ("-": to
// stdout, which then holds the JSON alone).
// Every run starts from an empty save, or with --from-save from a copy of
// the save in DIR (its progress, upgrades and gear); DIR is never written.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Commands.h"
#include "battle/sim/BattleSim.h"
#include "battle/sim/GreedyBot.h"
#include "battle/sim/PlanPlayer.h"
#include "battle/ChallengeRules.h"
#include "desktop/tool/ProgressBar.h"
#include "desktop/tool/SeedRunner.h"
#include "desktop/tool/SimJson.h"
#include "engine/Log.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: palisade-tool sim LEVEL [--hard] [--challenge ID] [--bot greedy | --plan FILE] [--seed S] "
                 "[--runs N] [--jobs N] [--json FILE] [--fps F] [--from-save DIR]\n"
                 "       palisade-tool sim --replay FILE [--from-save DIR]\n");
    return 2;
}

void printResult(const SimResult& r) {
    if (r.wavesSurvived >= 0) std::printf("waves survived %d\n", r.wavesSurvived);
    std::printf("result: %s stars %d lives %d gold %d (%.0f s battle time%s)\n", r.won ? "won" : "lost", r.stars, r.lives,
                r.gold, double(r.battleTime), r.finished ? "" : ", stopped at the time limit");
}

// More runs than this are refused: a sweep or a balance check never needs
// them, and the results are kept in memory.
constexpr long kMaxRuns = 10000;

}  // namespace

int runSim(const ToolArgs& args) {
    if (args.empty()) return usage();
    if (args[0] == "--replay") return runSimReplay(args);
    long level = 0, seed = 1, runs = 0, jobs = defaultJobs();
    std::string jsonFile;
    if (!parseWholeNumber(args[0], level) || level < 0) return usage();
    SimOptions options;
    options.level = int(level);
    std::string bot = "greedy", planFile;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (a == "--hard") {
            options.mode = kGameModeHard;
        } else if (a == "--challenge") {
            const std::string* v = value();
            if (!v) return usage();
            options.challenge = *v;
        } else if (a == "--bot") {
            const std::string* v = value();
            if (!v || *v != "greedy") return usage();
            bot = *v;
        } else if (a == "--plan") {
            const std::string* v = value();
            if (!v) return usage();
            planFile = *v;
        } else if (a == "--fps") {
            // Frames per battle second (the game's headless runs use 60).
            const std::string* v = value();
            long fps = 0;
            if (!v || !parseWholeNumber(*v, fps) || fps <= 0) return usage();
            options.dt = 1.f / float(fps);
        } else if (a == "--from-save") {
            const std::string* v = value();
            if (!v) return usage();
            std::error_code ec;
            const std::filesystem::path dir(*v);
            if (!std::filesystem::is_regular_file(dir / "savedata.dat", ec) &&
                !std::filesystem::is_regular_file(dir / "savedata2.dat", ec)) {
                std::fprintf(stderr, "palisade-tool sim: no save in %s\n", v->c_str());
                return 1;
            }
            options.fromSave = *v;
        } else if (a == "--jobs") {
            const std::string* v = value();
            if (!v || !parseWholeNumber(*v, jobs) || jobs < 1) return usage();
        } else if (a == "--json") {
            const std::string* v = value();
            if (!v || v->empty()) return usage();
            jsonFile = *v;
        } else if (a == "--seed" || a == "--runs") {
            const std::string* v = value();
            long n = 0;
            if (!v || !parseWholeNumber(*v, n) || n < 0) return usage();
            (a == "--seed" ? seed : runs) = n;
        } else {
            return usage();
        }
    }
    if (runs > kMaxRuns) {
        std::fprintf(stderr, "palisade-tool sim: at most %ld runs\n", kMaxRuns);
        return 2;
    }

    if (!options.challenge.empty()) {
        bool offered = false;
        for (const ChallengeRules& rules : ChallengeRules::ofLevel(options.level)) offered |= rules.id == options.challenge;
        if (!offered) {
            std::fprintf(stderr, "palisade-tool sim: level %ld offers no challenge %s\n", level, options.challenge.c_str());
            return 1;
        }
    }

    // Units without pictures in a headless run would fill the output with
    // the sprite loader's complaints.
    struct QuietLog {
        eng::LogSink old = eng::setLogSink([](std::string_view) {});
        ~QuietLog() { eng::setLogSink(old); }
    } quiet;

    auto makePlayer = [&]() -> std::unique_ptr<SimPlayer> {
        if (planFile.empty()) return std::make_unique<GreedyBot>();
        auto plan = std::make_unique<PlanPlayer>();
        std::string error;
        if (!plan->load(planFile, error)) {
            std::fprintf(stderr, "palisade-tool sim: %s\n", error.c_str());
            return nullptr;
        }
        return plan;
    };

    // "--json -" gives stdout to the JSON alone.
    const bool text = jsonFile != "-";
    auto writeJson = [&](const std::vector<SimResult>& results) {
        if (jsonFile.empty()) return true;
        const std::string json = simResultsJson(results, uint32_t(seed));
        if (jsonFile == "-") return std::fwrite(json.data(), 1, json.size(), stdout) == json.size();
        std::FILE* f = std::fopen(jsonFile.c_str(), "wb");
        bool ok = f && std::fwrite(json.data(), 1, json.size(), f) == json.size();
        if (f) ok = std::fclose(f) == 0 && ok;
        if (!ok) std::fprintf(stderr, "palisade-tool sim: cannot write %s\n", jsonFile.c_str());
        return ok;
    };

    if (runs <= 1) {
        options.seed = uint32_t(seed);
        std::unique_ptr<SimPlayer> player = makePlayer();
        if (!player) return 1;
        SimResult r = runBattle(options, *player);
        if (!text) return writeJson({r}) ? 0 : 1;
        if (!options.fromSave.empty()) {
            std::string gear;
            for (const std::string& g : r.gear) gear += (gear.empty() ? "" : ", ") + g;
            std::printf("gear: %s\n", gear.empty() ? "none" : gear.c_str());
        }
        for (const SimWaveLine& w : r.waves)
            std::printf("wave %d: lives %d money %d kills %d leaked %d\n", w.wave, w.lives, w.money, w.kills, w.leaked);
        printResult(r);
        if (auto* plan = dynamic_cast<PlanPlayer*>(player.get()))
            for (const std::string& s : plan->skipped()) std::printf("skipped: %s\n", s.c_str());
        return writeJson({r}) ? 0 : 1;
    }

    if (!makePlayer()) return 1;
    std::vector<SimResult> results;
    std::string error;
    ProgressBar bar("runs");
    const bool ran = runSeeds(options, uint32_t(seed), int(runs), int(jobs), makePlayer, results, error,
                              [&](int done, int total) { bar.update(done, total); });
    bar.finish();
    if (!ran) {
        std::fprintf(stderr, "palisade-tool sim: %s\n", error.c_str());
        return 1;
    }
    if (!text) return writeJson(results) ? 0 : 1;

    int won = 0, minLives = 1 << 30, maxLives = -(1 << 30);
    long sumLives = 0;
    std::map<int, int> stars;
    for (long k = 0; k < runs; ++k) {
        const SimResult& r = results[size_t(k)];
        std::printf("seed %u: ", uint32_t(seed + k));
        printResult(r);
        won += r.won;
        ++stars[r.stars];
        minLives = std::min(minLives, r.lives);
        maxLives = std::max(maxLives, r.lives);
        sumLives += r.lives;
    }
    std::printf("level %ld %s: won %d of %ld (%.0f%%); stars", level, options.mode == kGameModeHard ? "hard" : "normal", won,
                runs, 100.0 * won / double(runs));
    for (int s = 0; s <= 3; ++s) std::printf(" %d:%d", s, stars[s]);
    std::printf("; lives min %d mean %.1f max %d\n", minLives, double(sumLives) / double(runs), maxLives);
    return writeJson(results) ? 0 : 1;
}
