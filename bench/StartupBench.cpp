// The road from start-up to a battle, offscreen at 1920x1080 on the built
// data tree: the whole launch (save, tables, macros, bookings, singletons,
// the title layout) to the first drawn title frame with a cold texture
// cache; building the campaign map scene; and the loading scene of the
// largest shipped level to the battle scene's first drawn frame, without
// the bar's fixed 5.1 seconds (its textures decoded, the battle built).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "data/ScoreCounter.h"
#include "data/DataBase.h"
#include "data/LevelParams.h"
#include "data/LevelPaths.h"
#include "data/UserData.h"
#include "data/kxTowersInfo.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "engine/sdl/SdlWindow.h"
#include "framework/Language.h"
#include "menus/BattleLauncher.h"
#include "menus/LevelLoadingScene.h"
#include "menus/MapScene.h"

namespace {

struct Offscreen {
    std::unique_ptr<eng::SdlWindow> window;
    std::string saves;
    static Offscreen& get() {
        static Offscreen o;
        return o;
    }
    Offscreen() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        eng::setLogSink([](std::string_view) {});
        eng::SdlWindowOptions options;
        options.width = 1920;
        options.height = 1080;
        window = eng::SdlWindow::create(options);
        saves = (std::filesystem::temp_directory_path() / "palisade-bench-startup").string();
        std::filesystem::remove_all(saves);
        auto& files = eng::FileUtils::getInstance();
        files.setWritablePath(saves);
        files.setDataRoot(PALISADE_BUILD_DATA);
    }
};

void syncWithGpu(SDL_Renderer* r) {
    uint32_t pixel;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
}

void dropEverything() {
    auto& director = eng::Director::getInstance();
    director.reset();
    eng::TextureCache::getInstance().removeAllTextures();
    ScoreCounter::destroy();
    LevelParams::destroy();
    kxTowersInfo::destroy();
    DataBase::destroy();
    Language::destroy();
    UserData::destroy();
    // A new data root: layouts and tables are read again.
    eng::FileUtils::getInstance().setDataRoot(PALISADE_BUILD_DATA);
}

// The largest shipped level file: the one with the most bytes.
int largestLevel() {
    int best = 0;
    std::uintmax_t bestSize = 0;
    for (int i = 0; i < 100; ++i) {
        const std::filesystem::path file = std::string(PALISADE_BUILD_DATA) + "/" + levelMapFile(i);
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        if (!ec && size > bestSize) {
            bestSize = size;
            best = i;
        }
    }
    return best;
}

void BM_StartupToFirstTitleFrame(benchmark::State& state) {
    Offscreen& offscreen = Offscreen::get();
    if (!offscreen.window) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        dropEverything();
        std::filesystem::remove_all(offscreen.saves);
        state.ResumeTiming();
        GameApp app;
        app.skipSplash();
        app.applicationDidFinishLaunching();
        eng::Director::getInstance().mainLoop(1.0f / 60);
        syncWithGpu(offscreen.window->renderer().sdl());
        state.PauseTiming();
        eng::Director::getInstance().reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstTitleFrame)->Unit(benchmark::kMillisecond);

// A fresh launch straight to the title screen; false (the benchmark
// skipped) without an offscreen renderer.
bool launchToTitle(benchmark::State& state, GameApp& app) {
    if (!Offscreen::get().window) {
        state.SkipWithError("no offscreen renderer");
        return false;
    }
    dropEverything();
    app.skipSplash();
    app.applicationDidFinishLaunching();
    return true;
}

void BM_BuildMapScene(benchmark::State& state) {
    GameApp app;
    if (!launchToTitle(state, app)) return;
    // The title's loading has run: the shared atlases are in.
    for (int i = 0; i < 200 && eng::Director::getInstance().getSceneCount() < 2; ++i) {
        eng::TextureCache::getInstance().waitForAsyncDecodes();
        eng::Director::getInstance().mainLoop(1.0f / 60);
    }
    for (auto _ : state) {
        auto map = MapScene::create();
        benchmark::DoNotOptimize(map.get());
    }
    eng::Director::getInstance().reset();
}
BENCHMARK(BM_BuildMapScene)->Unit(benchmark::kMillisecond);

void BM_LoadingSceneToBattleFrame(benchmark::State& state) {
    GameApp app;
    if (!launchToTitle(state, app)) return;
    Offscreen& offscreen = Offscreen::get();
    auto& director = eng::Director::getInstance();
    const int level = largestLevel();
    state.SetLabel("level " + std::to_string(level));
    for (auto _ : state) {
        auto loading = LevelLoadingScene::create(level, kGameModeNormal);
        director.replaceScene(loading);
        director.mainLoop(1.0f / 60);
        while (!loading->isLoaded()) {
            eng::TextureCache::getInstance().waitForAsyncDecodes();
            director.mainLoop(1.0f / 60);
        }
        director.replaceScene(createBattleScene(level, kGameModeNormal, loading->getUnitTotal()));
        director.mainLoop(1.0f / 60);
        syncWithGpu(offscreen.window->renderer().sdl());
    }
    director.reset();
}
BENCHMARK(BM_LoadingSceneToBattleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
