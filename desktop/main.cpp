// palisade: the game's executable. Reads the command line, points the file
// utilities at the data, seeds the random generator and runs the frames.
// It runs the game in a window when there is a display, otherwise headless;
// --demo shows the engine's rendering demo instead.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/SceneDump.h"
#include "desktop/CommandLine.h"
#include "desktop/DataLocation.h"
#include "gamescene/GameScene.h"
#include "gamescene/ReplayPlayback.h"
#include "gamescene/ScreenBot.h"
#include "battle/replay/ReplayRun.h"
#include "desktop/DemoScene.h"
#include "desktop/MonkeyRun.h"
#include "desktop/TourRun.h"
#include "desktop/UrlOpener.h"
#include "desktop/WindowMode.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessRuntime.h"
#include "engine/Log.h"
#include "framework/NodeExt.h"
#include "services/JsonLinesStatistics.h"
#include "services/kxStatistic.h"

namespace {

constexpr const char* kProgram = "palisade";

// Reads the whole file in binary mode, so line ends arrive unchanged. False means it could not be
// opened, and text is then left as it was; an empty file gives true and an empty text.
bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return true;
}

// An empty option keeps a default: the data root falls back to defaultDataDir(), while the overlay
// and the save folder are simply not set. It has to run before the first use of the file
// utilities, which main() makes when it logs the two paths.
void configureFiles(const CommandLineOptions& options) {
    auto& files = eng::FileUtils::getInstance();
    files.setDataRoot(options.dataDir.empty() ? defaultDataDir(PALISADE_DEFAULT_DATA) : options.dataDir);
    if (!options.overlayDir.empty()) files.setOverlayRoot(options.overlayDir);
    if (!options.saveDir.empty()) files.setWritablePath(options.saveDir);
}

// The engine's rendering demo, as the program showed before the game.
int runDemo(const CommandLineOptions& options, eng::InputScript script) {
    // The test is whether a seed was given, not its value, so --seed 0 is a fixed seed too.
    std::srand(options.seed ? *options.seed : static_cast<unsigned>(std::time(nullptr)));
    auto& director = eng::Director::getInstance();
    DemoScene* demo = nullptr;
    auto startDemo = [&]() -> bool {
        auto scene = DemoScene::create();
        if (!scene) {
            std::fprintf(stderr, "%s: the demo scene could not be built\n", kProgram);
            return false;
        }
        // A plain pointer is kept only to read the activation count at the end; the scene itself
        // is handed to the director on the next line.
        demo = scene.get();
        director.runWithScene(scene);
        return true;
    };
    if (!options.headless) {
        WindowOptions window;
        window.width = options.windowWidth;
        window.height = options.windowHeight;
        window.fullscreen = options.fullscreen;
        window.frames = int(options.frames);
        window.screenshotPath = options.screenshotFile;
        // Asking for a screenshot renders offscreen even where there is a display.
        window.offscreen = !options.screenshotFile.empty();
        window.start = [&] { startDemo(); };
        int rc = runWindowed(window);
        // Only 3, no display, goes on to the headless run below; 0 and 1 are the program's exit
        // code as they stand.
        if (rc != 3) {
            director.reset();
            return rc;
        }
    }
    // Frame and design size are equal here, so the headless demo is laid out at a scale of 1.
    director.setFrameSize({1920, 1080});
    director.setDesignResolutionSize(1920, 1080, eng::ResolutionPolicy::ShowAll);
    if (!startDemo()) return 1;
    eng::HeadlessRuntime runtime(director);
    runtime.setScript(std::move(script));
    uint64_t frames = runtime.run(options.frames);
    // The count is read through the scene pointer and the ended flag from the director, so both
    // come before director.reset().
    std::printf("%s: %llu frames, %d menu activations%s\n", kProgram, static_cast<unsigned long long>(frames),
                demo ? demo->getActivations() : 0, director.isEnded() ? ", ended" : "");
    director.reset();
    return 0;
}

}  // namespace

// Settles everything that can be refused before the game is launched, then runs it in a window or
// headless. Exit code 2 stands for a bad command line or a file that cannot be read, parsed or
// written here, 1 for a replay that does not match, and otherwise the code comes from the run.
int main(int argc, char** argv) {
    CommandLineOptions options;
    std::string error;
    if (!parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "%s: %s\n\n%s", kProgram, error.c_str(), commandLineUsage(kProgram).c_str());
        return 2;
    }
    if (options.showHelp) {
        std::fputs(commandLineUsage(kProgram).c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("%s %s\n", kProgram, PALISADE_VERSION);
        return 0;
    }
    // The log file comes first, so that the data and saves lines further down already go to it.
    if (!options.logFile.empty() && !eng::setLogFile(options.logFile)) {
        std::fprintf(stderr, "%s: cannot write the log file '%s'\n", kProgram, options.logFile.c_str());
        return 2;
    }
    if (!options.logLevel.empty()) eng::applyLogLevels(options.logLevel);

    // Parsed before the demo branches off, so that a script with an error stops either kind of run
    // with the parser's message.
    eng::InputScript script;
    if (!options.scriptFile.empty()) {
        std::string text;
        if (!readFile(options.scriptFile, text)) {
            std::fprintf(stderr, "%s: cannot read script '%s'\n", kProgram, options.scriptFile.c_str());
            return 2;
        }
        if (!script.parse(text, error)) {
            std::fprintf(stderr, "%s: %s: %s\n", kProgram, options.scriptFile.c_str(), error.c_str());
            return 2;
        }
    }

    configureFiles(options);
    eng::logAt(eng::LogLevel::Info, "data [%s]", eng::FileUtils::getInstance().getDataRoot().c_str());
    eng::logAt(eng::LogLevel::Info, "saves [%s]", eng::FileUtils::getInstance().getWritablePath().c_str());
    // The demo leaves here, so the options handled below (statistics, replay, level, bots, scene
    // dumps) have no effect on it.
    if (options.demo) return runDemo(options, std::move(script));

    setOpenUrlHandler(openUrlInBrowser);
    if (!options.statsFile.empty()) {
        auto stats = std::make_shared<JsonLinesStatistics>(options.statsFile);
        // Checked before install(), so a file that cannot be written ends the program instead of
        // losing the statistics silently.
        if (!stats->isOpen()) {
            std::fprintf(stderr, "%s: cannot write statistics to '%s'\n", kProgram, options.statsFile.c_str());
            return 2;
        }
        kxStatistic::install(stats);
    }

    // --replay: the file is read and checked before anything starts.
    std::optional<Replay> replay;
    if (!options.replayFile.empty()) {
        replay.emplace();
        if (!loadReplay(options.replayFile, *replay, error)) {
            std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
            return 2;
        }
        // An empty string means the replay fits. Otherwise it holds the reason, and the exit code
        // is 1 rather than 2: the file was read, but it cannot be played.
        const std::string mismatch = replayMismatch(*replay);
        if (!mismatch.empty()) {
            std::fprintf(stderr, "%s: %s: %s\n", kProgram, options.replayFile.c_str(), mismatch.c_str());
            return 1;
        }
    }

    // Declared ahead of the lambdas below that refer to it, so it outlives them. Its start point
    // and window mode are set here, before applicationDidFinishLaunching().
    GameApp app;
    if (replay) app.startAtReplay(*replay);
    // The battle's random draws come from the C generator, which the
    // application seeds from the clock; --seed makes a run repeatable.
    if (options.seed) std::srand(*options.seed);
    // The option is passed on as it is, so a run without --seed reaches the scene as "no seed" and
    // not as seed 0.
    GameScene::setBattleSeed(options.seed);
    if (options.level)
        app.startAtLevel(*options.level, options.hard ? kGameModeHard : kGameModeNormal, options.challenge);
    if (options.fullscreen) app.forceWindowMode(true);
    else if (options.windowGiven) app.forceWindowMode(false);

    auto& director = eng::Director::getInstance();
    // A harness driving a real window reads where the game is from this
    // file; it is written whole and renamed, so a reader never sees half.
    const std::string liveDump = options.dumpSceneFile;
    auto startLiveDump = [&director, liveDump] {
        if (liveDump.empty()) return;
        director.getScheduler().schedule(
            [&director, liveDump](float) {
                // The part file lies beside the target because a rename works only within one file
                // system.
                const std::string partial = liveDump + ".part";
                // The unnamed stream is destroyed at the end of this statement, which flushes and
                // closes the file before the rename. With a named stream the rename could come
                // while text is still in its buffer.
                std::ofstream(partial, std::ios::binary | std::ios::trunc) << dumpScene(director);
                std::rename(partial.c_str(), liveDump.c_str());
            },
            &liveDump, 0.25f, false, "live_scene_dump");
    };
    // The bot moves before each frame's battle step, as in the simulator.
    ScreenBot bot;
    std::optional<MonkeyRun> monkey;
    if (options.monkey) monkey.emplace(*options.monkey);
    // --bot tour: after each battle on to the next level, and round again.
    std::optional<TourRun> tour;
    if (options.bot == "tour") tour.emplace();
    // A replay's verdict, once its battle has ended; headless, the run ends there.
    std::string replayVerdict;
    const bool headless = options.headless;
    auto watchReplay = [&] {
        if (!replay) return;
        director.getScheduler().scheduleUpdate(&replayVerdict, 0, [&replayVerdict, &director, headless](float) {
            GameScene* scene = GameScene::running();
            ReplayPlayback* playback = scene ? scene->getReplayPlayback() : nullptr;
            // Nothing is done while no battle runs, while the scene has no playback, or before the
            // playback has finished. Once the verdict is filled in, later frames leave it alone.
            if (!playback || !playback->finished() || !replayVerdict.empty()) return;
            replayVerdict = playback->verdict();
            if (headless) director.end();
        });
    };
    // Called on both paths, after the launch: the tour reads the campaign table that the launch
    // sets up. With --bot tour the screen bot and the tour both run, since options.bot is then not
    // empty.
    auto startBot = [&] {
        watchReplay();
        if (!options.bot.empty()) director.getScheduler().scheduleUpdate(&bot, -1, [&bot](float) { bot.tick(); });
        if (tour) tour->start(director);
        if (monkey) monkey->start(director);
    };
    // Shared end of the windowed and the headless run. The reports and the scene dump read live
    // objects, so they come before director.reset(); the statistics are taken out after it. rc is
    // passed through, and a replay's verdict is printed without changing it.
    auto finish = [&](int rc) {
        if (!options.bot.empty()) std::fputs(bot.linesText().c_str(), stdout);
        if (monkey) {
            monkey->stop(director);
            std::fputs(monkey->summary(eng::HeadlessRuntime::kDefaultFrameTime).c_str(), stdout);
        }
        if (replay) std::printf("%s\n", replayVerdict.empty() ? "replay: not played to its end" : replayVerdict.c_str());
        if (options.dumpScene) std::fputs(dumpScene(director).c_str(), stdout);
        director.reset();
        kxStatistic::install(nullptr);
        return rc;
    };

    if (!options.headless) {
        WindowOptions window;
        window.width = options.windowWidth;
        window.height = options.windowHeight;
        window.frames = int(options.frames);
        window.screenshotPath = options.screenshotFile;
        window.offscreen = !options.screenshotFile.empty();
        window.sizeGiven = options.windowGiven;
        window.rememberPlacement = true;
        // Only stored here: runWindowed() calls it once the window and the design resolution
        // exist, since the launch builds on them.
        window.start = [&] {
            app.applicationDidFinishLaunching();
            startBot();
            startLiveDump();
        };
        // Copied, not moved, because the headless run below needs the script again when there is
        // no display.
        window.script = script;
        // In a real window the battle still takes steps of 1/60 s, however
        // the frames come, so that its replay plays it the same.
        if (!window.offscreen) director.setFixedStep(eng::HeadlessRuntime::kDefaultFrameTime);
        int rc = runWindowed(window);
        // Taken back before either way on, so the headless run after a missing display does not
        // inherit the window's fixed step.
        director.setFixedStep(0);
        // With 3 there was no window for window.start to run in, so the launch below is the first
        // one and the app is not started twice.
        if (rc != 3) return finish(rc);
        std::printf("To play in a window, run it where there is a display (for example: xvfb-run make play).\n");
    }

    // Headless: --window sets the frame size the design resolution follows.
    director.setFrameSize({float(options.windowGiven ? options.windowWidth : 1920),
                           float(options.windowGiven ? options.windowHeight : 1080)});
    // The frame size is set just above because the launch works out the design resolution from it.
    // The bots come next, as they need what the launch has set up.
    app.applicationDidFinishLaunching();
    startBot();
    startLiveDump();
    eng::HeadlessRuntime runtime(director);
    runtime.setScript(std::move(script));
    uint64_t frames = runtime.run(options.frames);
    std::printf("%s: %llu frames%s\n", kProgram, static_cast<unsigned long long>(frames),
                director.isEnded() ? ", ended" : "");
    return finish(0);
}
