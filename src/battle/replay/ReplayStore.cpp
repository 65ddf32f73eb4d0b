/*
 * Keeps replays as text files in one folder: the latest runs, the best run of each level and mode,
 * and those saved on request. record writes the new run first, then drops the oldest beyond the
 * limit, then decides whether the run replaces the best. The file names carry the rules: the
 * "last_" start marks what may be dropped, and the time in the name gives the order. A write that
 * fails is logged.
 */
#include "battle/replay/ReplayStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

// Local time to the second, from year down to second with padded fields, so that sorting the names
// as text sorts them by time.
std::string stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &parts);
    return text;
}

// "<base>.txt", else "<base>-2.txt", "-3" ... whichever does not exist yet.
std::string freeName(const std::string& dir, const std::string& base) {
    // With an error code, a failed look-up counts as "does not exist" and ends the loop instead of
    // throwing.
    std::error_code ec;
    std::string path = dir + base + ".txt";
    for (int n = 2; std::filesystem::exists(path, ec); ++n) path = dir + base + "-" + std::to_string(n) + ".txt";
    return path;
}

bool write(const std::string& path, const std::string& text) {
    int error = 0;
    if (eng::FileUtils::getInstance().writeFileAtomically(path, text, &error)) return true;
    eng::logAt(eng::LogLevel::Warning, "replay [%s] not written: %s; the battle's save is not touched", path.c_str(),
               error ? std::strerror(error) : "write failed");
    return false;
}

}  // namespace

std::string ReplayStore::folder() { return eng::FileUtils::getInstance().getWritablePath() + "replays/"; }

// For level 3 this gives "best_level3.txt" and "best_level3_hard.txt", so the two modes never
// replace each other's best.
std::string ReplayStore::bestPath(int level, GameMode mode) {
    return folder() + "best_level" + std::to_string(level) + (mode == kGameModeHard ? "_hard" : "") + ".txt";
}

// The first difference decides: a win with 3 stars and 18 lives beats one with 2 stars and 20
// lives. Equal runs give false, so the older best stays.
bool ReplayStore::better(const Replay& a, const Replay& b) {
    if (a.won != b.won) return a.won;
    if (a.wavesSurvived != b.wavesSurvived) return a.wavesSurvived > b.wavesSurvived;
    if (a.stars != b.stars) return a.stars > b.stars;
    return a.lives > b.lives;
}

// Full paths, newest first; record relies on this order when it drops the tail. A missing folder
// gives an empty list.
std::vector<std::string> ReplayStore::runs() {
    std::vector<std::string> paths;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("last_", 0) == 0 && entry.path().extension() == ".txt") paths.push_back(entry.path().string());
    }
    // The names sort by time: "last_2024-05-01_12-30-05-001.txt".
    std::sort(paths.rbegin(), paths.rend());
    return paths;
}

std::string ReplayStore::record(const Replay& replay) {
    auto& files = eng::FileUtils::getInstance();
    const std::string dir = folder();
    if (!files.createDirectory(dir)) {
        eng::logAt(eng::LogLevel::Warning, "replay folder [%s] cannot be made; the battle is not recorded", dir.c_str());
        return {};
    }
    const std::string text = replay.toText();
    // Numbered within the second after the newest run, so that the names
    // keep the order even after the oldest of that second were dropped.
    const std::string prefix = dir + "last_" + stamp() + "-";
    // atoi stops at the dot, so a run of this same second ending in "-002.txt" makes the next
    // number 3.
    int number = 1;
    for (const std::string& run : runs())
        if (run.rfind(prefix, 0) == 0) number = std::max(number, std::atoi(run.c_str() + prefix.size()) + 1);
    char suffix[16];
    // Three padded digits keep text order equal to number order: "010" sorts after "009", where
    // "10" would sort before "9".
    std::snprintf(suffix, sizeof suffix, "%03d", number);
    const std::string path = prefix + suffix + ".txt";
    if (!write(path, text)) return {};
    // Listed again after the write, so that the new run counts towards the limit.
    const std::vector<std::string> kept = runs();
    for (size_t i = kKeptRuns; i < kept.size(); ++i) files.removeFile(kept[i]);

    const std::string best = bestPath(replay.level, replay.mode);
    Replay old;
    std::string error;
    // The order of the tests matters: old is compared only once it has been loaded. A best file
    // that cannot be read is replaced.
    if (!std::filesystem::exists(best) || !loadReplay(best, old, error) || better(replay, old)) write(best, text);
    return path;
}

// The "saved_" name keeps the file out of runs(), so record never drops it. An unfinished replay
// is refused, as its text would not load again.
std::string ReplayStore::keep(const Replay& replay) {
    if (!replay.finished || !eng::FileUtils::getInstance().createDirectory(folder())) {
        eng::logAt(eng::LogLevel::Warning, "replay of level %d cannot be kept: %s", replay.level,
                   replay.finished ? "no replay folder" : "the battle has not ended");
        return {};
    }
    // Two saves of one level within a second get different names through freeName, the later one
    // ending in "-2".
    const std::string target = freeName(folder(), "saved_level" + std::to_string(replay.level) + "_" + stamp());
    return write(target, replay.toText()) ? target : std::string();
}
