// palisade-tool sim --replay FILE [--from-save DIR]
//
// Plays a battle's replay in the simulator, at the game's step of 1/60 s,
// prints the per-wave lines and the result as played now, and then whether
// they are the recorded run's ("replay matches the recorded run") or where
// they part. Exits 1 when the replay does not match or cannot play the same
// here (another content or game version, other gear), 2 on a file that is
// not a replay or is damaged.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Commands.h"
#include "battle/replay/Replay.h"
#include "battle/replay/ReplayRun.h"
#include "engine/Log.h"

int runSimReplay(const ToolArgs& args) {
    std::string file, fromSave;
    bool bad = false;
    for (size_t i = 0; i < args.size() && !bad; ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--replay" && hasValue) file = args[++i];
        else if (args[i] == "--from-save" && hasValue) fromSave = args[++i];
        else bad = true;
    }
    if (bad || file.empty()) {
        std::fprintf(stderr, "usage: palisade-tool sim --replay FILE [--from-save DIR]\n");
        return 2;
    }
    Replay replay;
    std::string error;
    if (!loadReplay(file, replay, error)) {
        std::fprintf(stderr, "palisade-tool sim: %s\n", error.c_str());
        return 2;
    }
    std::error_code ec;
    if (!fromSave.empty() && !std::filesystem::is_directory(fromSave, ec)) {
        std::fprintf(stderr, "palisade-tool sim: no save in %s\n", fromSave.c_str());
        return 2;
    }
    ReplayCheck check;
    {
        // Units without pictures fill a headless run's log.
        struct QuietLog {
            eng::LogSink old = eng::setLogSink([](std::string_view) {});
            ~QuietLog() { eng::setLogSink(old); }
        } quiet;
        check = checkReplay(replay, fromSave);
    }
    if (!check.playable) {
        std::printf("%s: %s\n", file.c_str(), check.why.c_str());
        return 1;
    }
    std::fputs(check.played.linesText().c_str(), stdout);
    std::printf("%s\n", replayEndText(check.played).c_str());
    for (const std::string& p : check.problems) std::printf("not made: %s\n", p.c_str());
    if (check.matches) std::printf("replay matches the recorded run\n");
    else std::printf("replay drifts from the recorded run: %s\n", check.drift.c_str());
    return check.matches ? 0 : 1;
}
