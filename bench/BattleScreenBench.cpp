// The battle screen drawn offscreen at 1920x1080, frame by frame, in two
// battles: the busiest moment of the largest shipped level (the greedy bot
// plays it to the frame with the most creeps on the field, which a seed
// makes the same every run), and a stress field of 1,000 creeps walking the
// same level's roads past 60 towers. Each frame is split into its CPU parts
// (the board's step, the rest of the scene's update, building the draw
// queue, as the main thread's CPU time) and the GPU part (submitting the
// queue and reading one pixel back, so Mesa's rasterizer finishes inside
// the time; wall clock). The stress frames also run back to back as the
// game loop runs them, and with a renderer that submits nothing (the CPU
// parts without the rasterizer's threads beside them).
//
// The CPU parts are named for what ran beside them: "cpu_with_raster_ms"
// with the GL driver's threads rasterizing the frames, "cpu_alone_ms" with
// the renderer that submits nothing; both count the main thread's context
// switches and CPU migrations per frame. "peak_rss_waited_mb" is the peak
// resident set with the renderer waiting for each frame (what a player's
// machine holds), "peak_rss_run_ahead_mb" the same frames back to back,
// where the driver may queue frames ahead.
//
// The growth table: the same level with 100 to 20,000 creeps and 30 to 120
// towers, its CPU parts per frame alone, and the heap each creep took, on
// the level's roads and on a road walked there and back twenty times.
//
// Beside them, plain SDL: as many 64-pixel sprites as the stress frame drew
// quads in one call, waiting for each frame or back to back; and the stress
// frame itself, recorded batch by batch and replayed with nothing but SDL.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "app/GameTypes.h"
#include "data/ScoreCounter.h"
#include "battle/Unit.h"
#include "battle/WaveGenerator.h"
#include "data/LevelPaths.h"
#include "data/UserData.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"
#include "engine/sdl/SdlWindow.h"
#include "gamescene/GameLayer.h"
#include "gamescene/GameScene.h"
#include "gamescene/ScreenBot.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr float kStep = 1.f / 60;
constexpr unsigned kSeed = 7;

using Clock = std::chrono::steady_clock;
double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
// The main thread's own CPU time: the machine may be busy with other work,
// and the rasterizer's threads are not the game's CPU time.
double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Window {
    std::unique_ptr<eng::SdlWindow> window;
    static Window& get() {
        static Window w;
        return w;
    }
    Window() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        eng::setLogSink([](std::string_view) {});
        auto& files = eng::FileUtils::getInstance();
        files.setDataRoot(PALISADE_BUILD_DATA);
        files.setSearchPaths({""});
        std::string pattern = (std::filesystem::temp_directory_path() / "palisade-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) files.setWritablePath(pattern);
        registerGameTypes();
        eng::SdlWindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        window = eng::SdlWindow::create(o);
    }
};

// The main thread's context switches (asked for and forced) and its moves
// from one CPU to another, where the kernel reports them (zero elsewhere).
struct Switches {
    double voluntary = 0, involuntary = 0, migrations = 0;
    static Switches now() {
        Switches s;
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        s.voluntary = double(usage.ru_nvcsw);
        s.involuntary = double(usage.ru_nivcsw);
        std::ifstream sched("/proc/thread-self/sched");
        for (std::string line; std::getline(sched, line);)
            if (line.rfind("se.nr_migrations", 0) == 0) s.migrations = std::atof(line.c_str() + line.find(':') + 1);
        return s;
    }
    void report(benchmark::State& state, const Switches& start, size_t frames) const {
        const double n = double(std::max<size_t>(frames, 1));
        state.counters["csw_voluntary_per_frame"] = (voluntary - start.voluntary) / n;
        state.counters["csw_forced_per_frame"] = (involuntary - start.involuntary) / n;
        state.counters["migrations_per_frame"] = (migrations - start.migrations) / n;
    }
};

// Peak resident set since the last reset, in MB: the kernel's high-water
// mark, which writing 5 to clear_refs resets; the process's own peak where
// it cannot be reset.
void resetPeakRss() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}
double peakRssMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void syncWithGpu(SDL_Renderer* r) {
    uint32_t pixel;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
}

// The offscreen window's renderer, sized to the frame and not presenting,
// waiting for each frame as the offscreen game does or running ahead; null,
// with the benchmark skipped, where there is no offscreen renderer.
eng::SdlRenderer* offscreenRenderer(benchmark::State& state, bool waitForEachFrame) {
    Window& w = Window::get();
    if (!w.window) {
        state.SkipWithError("no offscreen renderer");
        return nullptr;
    }
    w.window->applyFrameSize();
    w.window->renderer().setPresentEnabled(false);
    w.window->renderer().setWaitForEachFrame(waitForEachFrame);
    resetPeakRss();
    return &w.window->renderer();
}

// Frames run back to back, timed from its making to the rasterizer drained
// after the last one: the time a frame takes, all in.
struct BackToBack {
    Clock::time_point start = Clock::now();
    size_t frames = 0;
    void report(benchmark::State& state, SDL_Renderer* r) const {
        syncWithGpu(r);
        state.counters["frame_ms"] = ms(Clock::now() - start) / double(std::max<size_t>(frames, 1));
    }
};

// The largest shipped level: the one whose file has the most waves.
int largestLevel() {
    int best = 0;
    size_t bestSize = 0;
    for (int i = 0; i < 100; ++i) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(std::string(PALISADE_BUILD_DATA) + "/" + levelMapFile(i), ec);
        if (ec) break;
        if (size > bestSize) bestSize = size, best = i;
    }
    return best;
}

int creepsOnField(GameLayer* layer) { return layer ? layer->getGameBoard().countCreeps() : 0; }

// Starts the level on the director, with or without a renderer.
GameLayer* startLevel(int level, eng::Renderer* renderer) {
    auto& d = eng::Director::getInstance();
    d.reset();
    d.setRenderer(renderer);
    d.setFrameSize({kWidth, kHeight});
    d.setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::ShowAll);
    UserData::destroy();
    ScoreCounter::destroy();
    GameScene::setBattleSeed(kSeed);
    auto scene = GameScene::create(level, kGameModeNormal);
    if (!scene) return nullptr;
    d.runWithScene(scene);
    d.mainLoop(0);
    return GameLayer::getInstance();
}

// One frame by parts; the layer's own update (the board's step) is taken
// out of the scheduler and timed apart.
struct FrameTimes {
    double board = 0, scene = 0, queue = 0, gpu = 0;
};

// Takes every draw and submits nothing: the CPU parts of a frame without a
// GL driver beside them, for quiet figures and for callgrind.
class DiscardingRenderer : public eng::Renderer {
protected:
    void submitBeginFrame(const eng::Color4F&) override {}
    void submitEndFrame() override {}
    void submitTriangles(eng::Texture2D* texture, eng::BlendFunc blend, const eng::Vertex* vertices, size_t vertexCount,
                         const int* indices, size_t indexCount) override {
        if (!recording) return;
        Batch b{eng::IntrusivePtr<eng::Texture2D>(texture), blend, {vertices, vertices + vertexCount}, {indices, indices + indexCount}};
        frame.push_back(std::move(b));
    }

public:
    // The batches of the frames drawn while `recording` is on.
    struct Batch {
        eng::IntrusivePtr<eng::Texture2D> texture;
        eng::BlendFunc blend;
        std::vector<eng::Vertex> vertices;
        std::vector<int> indices;
    };
    bool recording = false;
    std::vector<Batch> frame;
    void submitClip(const eng::Rect*) override {}
    void submitTarget(eng::Texture2D*, const eng::Color4F*) override {}
};

FrameTimes frame(GameLayer* layer, eng::Renderer& renderer, ScreenBot* bot, SDL_Renderer* gpu) {
    FrameTimes t;
    auto& d = eng::Director::getInstance();
    const double a = threadMs();
    if (bot) bot->tick();
    layer->update(kStep);
    const double b = threadMs();
    d.getScheduler().update(kStep);
    const double c = threadMs();
    renderer.beginFrame({0, 0, 0, 1});
    d.getRunningScene()->visit(renderer, eng::AffineTransform::identity());
    const double e = threadMs();
    const auto gpuStart = Clock::now();
    renderer.endFrame();
    if (gpu) syncWithGpu(gpu);
    t.board = b - a;
    t.scene = c - b;
    t.queue = e - c;
    t.gpu = ms(Clock::now() - gpuStart);
    return t;
}

void report(benchmark::State& state, const std::vector<FrameTimes>& times, size_t triangles, int creeps,
            const char* cpuName) {
    FrameTimes sum;
    for (const FrameTimes& t : times) {
        sum.board += t.board;
        sum.scene += t.scene;
        sum.queue += t.queue;
        sum.gpu += t.gpu;
    }
    const double n = double(std::max<size_t>(times.size(), 1));
    state.counters["board_ms"] = sum.board / n;
    state.counters["scene_ms"] = sum.scene / n;
    state.counters["queue_ms"] = sum.queue / n;
    state.counters[cpuName] = (sum.board + sum.scene + sum.queue) / n;
    state.counters["gpu_ms"] = sum.gpu / n;
    state.counters["quads"] = double(triangles / 2);
    state.counters["creeps"] = creeps;
}

size_t gStressQuads = 0;
// One stress frame as the renderer handed it on: what a plain SDL loop
// replays, the same pictures in the same places.
std::vector<DiscardingRenderer::Batch> gStressFrame;

void BM_ShippedLevelBusiestWave(benchmark::State& state) {
    eng::SdlRenderer* offscreen = offscreenRenderer(state, true);
    if (!offscreen) return;
    const int level = largestLevel();
    // Find the busiest frame headless, then replay up to it drawn.
    int busiestFrame = 0, most = -1;
    {
        ScreenBot bot;
        GameLayer* layer = startLevel(level, nullptr);
        auto& d = eng::Director::getInstance();
        d.getScheduler().scheduleUpdate(&bot, -1, [&bot](float) { bot.tick(); });
        for (int f = 0; f < 60 * 600 && layer && !layer->isFinished(); ++f) {
            d.mainLoop(kStep);
            layer = GameLayer::getInstance();
            const int n = creepsOnField(layer);
            if (n > most) most = n, busiestFrame = f;
        }
    }
    ScreenBot bot;
    eng::SdlRenderer& renderer = *offscreen;
    GameLayer* layer = startLevel(level, &renderer);
    if (!layer) {
        state.SkipWithError("the level did not start");
        return;
    }
    auto& d = eng::Director::getInstance();
    d.getScheduler().scheduleUpdate(&bot, -1, [&bot](float) { bot.tick(); });
    for (int f = 0; f < busiestFrame - 30; ++f) d.mainLoop(kStep);
    d.getScheduler().unscheduleUpdate(&bot);
    layer->unscheduleUpdate();
    std::vector<FrameTimes> times;
    for (auto _ : state) times.push_back(frame(layer, renderer, &bot, nullptr));
    report(state, times, renderer.getLastStats().triangles, creepsOnField(layer), "cpu_with_raster_ms");
    state.counters["level"] = level;
    state.counters["peak_rss_waited_mb"] = peakRssMb();
    d.reset();
}

// The level with `towers` towers of all kinds and levels along its roads
// and `creeps` creeps on them (on roads walked there and back `laps` times
// when more than one), stepped until the first wave is under way. Skips the
// benchmark when the level does not start; `bytesPerCreep`, when given,
// gets the heap each creep took.
GameLayer* startStress(benchmark::State& state, eng::Renderer& renderer, SDL_Renderer* gpu, int creepCount = 1000,
                       int towerCount = 60, int laps = 1, double* bytesPerCreep = nullptr) {
    GameLayer* layer = startLevel(largestLevel(), &renderer);
    if (!layer || layer->getGameBoard().getCreepsRoutes().empty()) {
        state.SkipWithError("the stress scene did not start");
        return nullptr;
    }
    GameBoard& board = layer->getGameBoard();
    const auto& routes = board.getCreepsRoutes();
    // Creeps that walk out must not end the battle while it is measured.
    ScoreCounter::shared().setMoney(kScoreLives, 1000000, false);
    const char* families[] = {"arrow", "cannon", "ice", "tesla"};
    const char* creeps[] = {"creep_runner", "creep_scout", "creep_brute", "creep_knight", "creep_bat"};
    uint32_t seed = 99;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1 << 24);
    };
    for (int i = 0; i < towerCount; ++i) {
        const Route& road = routes[size_t(i) % routes.size()].main;
        const RoutePoint& p = road[size_t(next() * float(road.size() - 1))];
        auto tower = board.buildTower(families[i % 4], unsigned(1 + i % 4));
        if (!tower) continue;
        tower->setPosition(p.position + eng::Vec2(next() * 240 - 120, next() > 0.5f ? 90.f : -90.f));
        board.addUnit(tower);
        layer->onCreateUnit(tower.get());
    }
    std::vector<Route> roads;
    for (const auto& r : routes) {
        Route road = r.main;
        for (int lap = 1; lap < laps; ++lap)
            for (size_t k = 0; k < r.main.size(); ++k) road.push_back(r.main[lap % 2 ? r.main.size() - 1 - k : k]);
        roads.push_back(std::move(road));
    }
    const size_t heapBefore = mallinfo2().uordblks;
    for (int i = 0; i < creepCount; ++i) {
        const Route& road = roads[size_t(i) % roads.size()];
        const size_t k = size_t(next() * float(road.size() - 1));
        const eng::Vec2 at = road[k].position + (road[k + 1].position - road[k].position) * next();
        board.createCreep(creeps[i % 5], road, at, 1, 30.f, eng::Color3B(255, 255, 255));
    }
    if (bytesPerCreep) *bytesPerCreep = double(mallinfo2().uordblks - heapBefore) / double(std::max(creepCount, 1));
    // The board steps its units once the first wave is under way.
    layer->unscheduleUpdate();
    for (int i = 0; i < 600 && !layer->getGameBoard().isGameStarted(); ++i) {
        layer->callWaveWithoutBonus();
        frame(layer, renderer, nullptr, gpu);
    }
    return layer;
}

void BM_StressThousandCreepsSixtyTowers(benchmark::State& state) {
    eng::SdlRenderer* renderer = offscreenRenderer(state, true);
    GameLayer* layer = renderer ? startStress(state, *renderer, nullptr) : nullptr;
    if (!layer) return;
    std::vector<FrameTimes> times;
    const Switches start = Switches::now();
    for (auto _ : state) times.push_back(frame(layer, *renderer, nullptr, nullptr));
    Switches::now().report(state, start, times.size());
    gStressQuads = renderer->getLastStats().triangles / 2;
    report(state, times, renderer->getLastStats().triangles, creepsOnField(layer), "cpu_with_raster_ms");
    state.counters["peak_rss_waited_mb"] = peakRssMb();
    state.counters["batches"] = double(renderer->getLastStats().geometryCalls);
    eng::Director::getInstance().reset();
}

// The stress frames back to back as the game loop runs them, without
// waiting for the rasterizer after each one: the driver draws a frame while
// the next one is being built, so this is the whole frame time a player
// gets. One read-back at the end brings the last frame inside the time.
void BM_StressWholeFrame(benchmark::State& state) {
    eng::SdlRenderer* renderer = offscreenRenderer(state, false);
    GameLayer* layer = renderer ? startStress(state, *renderer, renderer->sdl()) : nullptr;
    if (!layer) return;
    BackToBack run;
    for (auto _ : state) {
        frame(layer, *renderer, nullptr, nullptr);
        SDL_RenderFlush(renderer->sdl());
        ++run.frames;
    }
    run.report(state, renderer->sdl());
    state.counters["peak_rss_run_ahead_mb"] = peakRssMb();
    renderer->setWaitForEachFrame(true);
    eng::Director::getInstance().reset();
}

// The same stress frames with a renderer that submits nothing: the CPU
// parts alone, with no rasterizer threads competing for the caches.
void BM_StressCpuOnly(benchmark::State& state) {
    Window::get();  // the same data root and types
    DiscardingRenderer renderer;
    GameLayer* layer = startStress(state, renderer, nullptr);
    if (!layer) return;
    std::vector<FrameTimes> times;
    const Switches start = Switches::now();
    for (auto _ : state) times.push_back(frame(layer, renderer, nullptr, nullptr));
    Switches::now().report(state, start, times.size());
    report(state, times, renderer.getLastStats().triangles, creepsOnField(layer), "cpu_alone_ms");
    renderer.recording = true;
    frame(layer, renderer, nullptr, nullptr);
    gStressFrame = std::move(renderer.frame);
    eng::Director::getInstance().reset();
}

// One cell of the growth table: {creeps, towers, laps} on the largest
// level, the CPU parts alone per frame and the heap per creep.
void BM_Growth(benchmark::State& state) {
    Window::get();
    DiscardingRenderer renderer;
    double bytesPerCreep = 0;
    GameLayer* layer = startStress(state, renderer, nullptr, int(state.range(0)), int(state.range(1)),
                                   int(state.range(2)), &bytesPerCreep);
    if (!layer) return;
    std::vector<FrameTimes> times;
    for (auto _ : state) times.push_back(frame(layer, renderer, nullptr, nullptr));
    report(state, times, renderer.getLastStats().triangles, creepsOnField(layer), "cpu_alone_ms");
    state.counters["bytes_per_creep"] = bytesPerCreep;
    state.counters["level"] = largestLevel();
    eng::Director::getInstance().reset();
}

void growthArgs(benchmark::internal::Benchmark* b) {
    for (int creeps : {100, 1000, 5000, 20000})
        for (int towers : {30, 60, 120}) b->Args({creeps, towers, 1});
    b->Args({1000, 60, 20});  // the long road
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);
}

// The recorded stress frame replayed with nothing but SDL: its batches, each
// one SDL_RenderGeometry call with the same picture, blending and vertices,
// after a clear; back to back as the whole-frame run, with the last frame
// drained. The game's own frame beside it is BM_StressWholeFrame.
void BM_PlainSdlReplayOfStressFrame(benchmark::State& state) {
    Window& w = Window::get();
    if (!w.window || gStressFrame.empty()) {
        state.SkipWithError("run after the CPU-only stress benchmark");
        return;
    }
    SDL_Renderer* r = w.window->renderer().sdl();
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    std::map<eng::Texture2D*, SDL_Texture*> textures;
    struct Call {
        SDL_Texture* texture;
        std::vector<SDL_Vertex> vertices;
        const std::vector<int>* indices;
    };
    std::vector<Call> calls;
    size_t quads = 0;
    for (const auto& b : gStressFrame) {
        SDL_Texture* t = nullptr;
        if (eng::Texture2D* src = b.texture.get()) {
            auto& slot = textures[src];
            if (!slot && src->getPixelsWide() > 0 && src->getPixels().size() >= size_t(src->getPixelsWide()) * size_t(src->getPixelsHigh()) * 4) {
                slot = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, src->getPixelsWide(), src->getPixelsHigh());
                SDL_UpdateTexture(slot, nullptr, src->getPixels().data(), src->getPixelsWide() * 4);
                SDL_SetTextureScaleMode(slot, src->isAntiAliased() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            }
            t = slot;
            if (t) SDL_SetTextureBlendMode(t, b.blend == eng::BlendFunc::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        }
        Call c{t, {}, &b.indices};
        for (const eng::Vertex& v : b.vertices)
            c.vertices.push_back(SDL_Vertex{{v.pos.x, float(kHeight) - v.pos.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}});
        quads += b.indices.size() / 6;
        calls.push_back(std::move(c));
    }
    BackToBack run;
    for (auto _ : state) {
        ++run.frames;
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Call& c : calls)
            SDL_RenderGeometry(r, c.texture, c.vertices.data(), int(c.vertices.size()), c.indices->data(), int(c.indices->size()));
        SDL_RenderFlush(r);
    }
    run.report(state, r);
    state.counters["quads"] = double(quads);
    state.counters["batches"] = double(calls.size());
    for (auto& [src, t] : textures)
        if (t) SDL_DestroyTexture(t);
}

// As many 64-pixel blended sprites as the stress frame drew quads, in one
// SDL_RenderGeometry call a frame.
void BM_PlainSdlSameSprites(benchmark::State& state) {
    Window& w = Window::get();
    if (!w.window || gStressQuads == 0) {
        state.SkipWithError("run after the stress benchmark");
        return;
    }
    SDL_Renderer* r = w.window->renderer().sdl();
    constexpr int kSize = 64;
    std::vector<uint8_t> px(size_t(kSize) * kSize * 4, 200);
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
    SDL_UpdateTexture(tex, nullptr, px.data(), kSize * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    const size_t n = gStressQuads;
    std::vector<SDL_Vertex> vertices(n * 4);
    std::vector<int> indices;
    uint32_t seed = 5;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1 << 24);
    };
    const SDL_FPoint uvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (size_t i = 0; i < n; ++i) {
        const float x = next() * kWidth, y = next() * kHeight;
        const SDL_FPoint c[4] = {{x, y}, {x + kSize, y}, {x, y + kSize}, {x + kSize, y + kSize}};
        for (int k = 0; k < 4; ++k) vertices[i * 4 + size_t(k)] = SDL_Vertex{c[k], {255, 255, 255, 255}, uvs[k]};
        for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(int(i) * 4 + k);
    }
    const bool eachFrame = state.range(0) != 0;
    BackToBack run;
    for (auto _ : state) {
        ++run.frames;
        for (auto& v : vertices) v.position.x += 0.01f;
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderGeometry(r, tex, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
        if (eachFrame) syncWithGpu(r);
        else SDL_RenderFlush(r);
    }
    run.report(state, r);
    state.counters["quads"] = double(n);
    SDL_DestroyTexture(tex);
}

}  // namespace

BENCHMARK(BM_ShippedLevelBusiestWave)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(240);
BENCHMARK(BM_StressThousandCreepsSixtyTowers)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);
BENCHMARK(BM_StressWholeFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);
BENCHMARK(BM_StressCpuOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);
BENCHMARK(BM_Growth)->Apply(growthArgs);
BENCHMARK(BM_PlainSdlReplayOfStressFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);
// Argument 1: waits for the rasterizer after every frame, as the split
// stress frames do; 0: back to back, as the whole-frame run does.
BENCHMARK(BM_PlainSdlSameSprites)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);
