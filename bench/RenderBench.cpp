// Frame time of 2,000 rotated, alpha-blended 64-pixel sprites drawn offscreen
// at 1920x1080: once through the scene graph (nodes, transforms, the
// renderer queue and its batching) and once as the same quads in a plain SDL
// loop with a single SDL_RenderGeometry call. Each frame ends with a pixel
// read-back so the GPU work (Mesa's rasterizer offscreen) is inside the time.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/sdl/SdlWindow.h"

using namespace eng;

namespace {

// Both benchmarks draw this sprite count, size and target, so a change here moves the two results
// together and keeps them comparable.
constexpr int kSprites = 2000, kSize = 64, kWidth = 1920, kHeight = 1080;

// Window, texture and placements shared by both benchmarks. The benchmark library may call a
// benchmark function several times while it settles the iteration count, so get() builds them once
// and later calls reuse them. The window can be null, which callers must check before using it.
struct Setup {
    std::unique_ptr<SdlWindow> window;
    IntrusivePtr<Texture2D> texture;
    std::vector<Vec2> positions;
    std::vector<float> angles;

    static Setup& get() {
        static Setup s;
        return s;
    }
    Setup() {
        // The last argument 0 keeps a video driver already set in the environment; offscreen is
        // only the default. It must be set before the window is created.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SdlWindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        window = SdlWindow::create(o);
        // A soft disc: every pixel blends.
        std::vector<uint8_t> px(size_t(kSize) * kSize * 4);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Distance from the centre in half-widths, taken at pixel centres: x = 0 gives
                // -31.5 / 32, about -0.98, and x = 63 gives about 0.98.
                float dx = (x - kSize / 2 + 0.5f) / (kSize / 2), dy = (y - kSize / 2 + 0.5f) / (kSize / 2);
                uint8_t* p = &px[(size_t(y) * kSize + size_t(x)) * 4];
                p[0] = uint8_t(128 + x * 2);
                p[1] = uint8_t(255 - y * 3);
                p[2] = 200;
                // The clamp keeps alpha between about 51 and 229, so no pixel is fully transparent
                // or fully opaque, even in the corners.
                p[3] = uint8_t(std::clamp(1.2f - std::sqrt(dx * dx + dy * dy), 0.2f, 0.9f) * 255);
            }
        texture = Texture2D::createWithPixels(kSize, kSize, std::move(px));
        uint32_t seed = 12345;
        auto next = [&] {
            // A fixed seed and wrapping 32-bit arithmetic give the same layout on each run. The
            // top 24 bits fit a float exactly, so the result stays below 1.
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1 << 24);
        };
        for (int i = 0; i < kSprites; ++i) {
            positions.push_back({next() * kWidth, next() * kHeight});
            angles.push_back(next() * 360);
        }
    }
};

void syncWithGpu(SDL_Renderer* r) {
    uint32_t pixel;
    SDL_Rect one{0, 0, 1, 1};
    // One pixel is enough: the read has to wait for the drawing queued before it.
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
}

void BM_SceneGraphSprites(benchmark::State& state) {
    Setup& s = Setup::get();
    if (!s.window) {
        state.SkipWithError("no accelerated offscreen renderer");
        return;
    }
    Director& d = Director::getInstance();
    d.reset();
    d.setRenderer(&s.window->renderer());
    s.window->applyFrameSize();
    s.window->renderer().setPresentEnabled(false);
    auto scene = Scene::create();
    // Plain pointers for the timed loop; the scene keeps the sprites alive until the end.
    std::vector<Sprite*> sprites;
    for (int i = 0; i < kSprites; ++i) {
        auto sp = Sprite::createWithTexture(s.texture.get());
        sp->setPosition(s.positions[size_t(i)]);
        sp->setRotation(s.angles[size_t(i)]);
        scene->addChild(sp);
        sprites.push_back(sp.get());
    }
    d.runWithScene(scene);
    // One untimed frame, so first-frame work stays out of the measurement.
    d.mainLoop(0);
    for (auto _ : state) {
        // Turning each sprite every frame means no frame can reuse the previous vertices, just as
        // the plain loop recomputes its own.
        for (auto* sp : sprites) sp->setRotation(sp->getRotation() + 1);
        d.mainLoop(1.0f / 60);
        syncWithGpu(s.window->renderer().sdl());
    }
    state.counters["geometry_calls"] = double(s.window->renderer().getLastStats().geometryCalls);
    d.reset();
}

void BM_PlainSdlGeometry(benchmark::State& state) {
    Setup& s = Setup::get();
    if (!s.window) {
        state.SkipWithError("no accelerated offscreen renderer");
        return;
    }
    SDL_Renderer* r = s.window->renderer().sdl();
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
    SDL_UpdateTexture(tex, nullptr, s.texture->getPixels().data(), kSize * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);  // as the scene graph's textures
    // The renderer is shared with the scene graph benchmark, so target and clip are put back to
    // the whole window first.
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    std::vector<SDL_Vertex> vertices(size_t(kSprites) * 4);
    std::vector<int> indices;
    // Two triangles per quad share the edge between corners 1 and 2. The indices never change, so
    // they are built once, outside the timing.
    for (int i = 0; i < kSprites; ++i)
        for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(i * 4 + k);
    std::vector<float> angles = s.angles;
    const float h = kSize / 2.0f;
    const SDL_FPoint corners[4] = {{-h, h}, {h, h}, {-h, -h}, {h, -h}};
    const SDL_FPoint uvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (auto _ : state) {
        for (int i = 0; i < kSprites; ++i) {
            angles[size_t(i)] += 1;
            // The minus sign makes positive degrees turn clockwise with y pointing up: at 90
            // degrees the corner (-32, 32) lands on (32, 32).
            float a = -angles[size_t(i)] * 3.14159265f / 180, c = std::cos(a), sn = std::sin(a);
            Vec2 p = s.positions[size_t(i)];
            for (int k = 0; k < 4; ++k) {
                float x = corners[k].x * c - corners[k].y * sn, y = corners[k].x * sn + corners[k].y * c;
                // Positions count y from the bottom and SDL from the top, hence the subtraction
                // from the height.
                vertices[size_t(i) * 4 + size_t(k)] =
                    SDL_Vertex{{p.x + x, float(kHeight) - (p.y + y)}, {255, 255, 255, 255}, uvs[k]};
            }
        }
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderGeometry(r, tex, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
        syncWithGpu(r);
    }
    SDL_DestroyTexture(tex);
}

}  // namespace

// Wall time is used because a software rasterizer may work on other threads, which the main
// thread's CPU time would leave out.
BENCHMARK(BM_SceneGraphSprites)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_PlainSdlGeometry)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
