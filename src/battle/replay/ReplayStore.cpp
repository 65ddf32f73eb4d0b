#include "battle/replay/ReplayStore.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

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

std::string ReplayStore::bestPath(int level, GameMode mode) {
    return folder() + "best_level" + std::to_string(level) + (mode == kGameModeHard ? "_hard" : "") + ".txt";
}

bool ReplayStore::better(const Replay& a, const Replay& b) {
    if (a.won != b.won) return a.won;
    if (a.wavesSurvived != b.wavesSurvived) return a.wavesSurvived > b.wavesSurvived;
    if (a.stars != b.stars) return a.stars > b.stars;
    return a.lives > b.lives;
}

std::vector<std::string> ReplayStore::runs() {
    std::vector<std::pair<std::filesystem::file_time_type, std::string>> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("last_", 0) != 0 || entry.path().extension() != ".txt") continue;
        found.emplace_back(entry.last_write_time(ec), entry.path().string());
    }
    // Newest first; the names hold the time too, so they break a tie.
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        return x.first != y.first ? x.first > y.first : x.second > y.second;
    });
    std::vector<std::string> paths;
    for (auto& f : found) paths.push_back(std::move(f.second));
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
    const std::string path = freeName(dir, "last_" + stamp());
    if (!write(path, text)) return {};
    const std::vector<std::string> kept = runs();
    for (size_t i = kKeptRuns; i < kept.size(); ++i) files.removeFile(kept[i]);

    const std::string best = bestPath(replay.level, replay.mode);
    Replay old;
    std::string error;
    if (!std::filesystem::exists(best) || !loadReplay(best, old, error) || better(replay, old)) write(best, text);
    return path;
}

std::string ReplayStore::keep(const Replay& replay) {
    if (!replay.finished || !eng::FileUtils::getInstance().createDirectory(folder())) {
        eng::logAt(eng::LogLevel::Warning, "replay of level %d cannot be kept: %s", replay.level,
                   replay.finished ? "no replay folder" : "the battle has not ended");
        return {};
    }
    const std::string target = freeName(folder(), "saved_level" + std::to_string(replay.level) + "_" + stamp());
    return write(target, replay.toText()) ? target : std::string();
}
