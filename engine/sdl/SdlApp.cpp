#include "engine/sdl/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/SdlEventPump.h"
#include "engine/sdl/SdlWindow.h"

namespace eng {

bool SdlApp::hasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return std::string(driver) != "offscreen" && std::string(driver) != "dummy";
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

int SdlApp::run(const SdlAppOptions& options, const std::function<void()>& start) {
    bool wantsPicture = !options.screenshotPath.empty();
    bool offscreen = options.offscreen || !hasDisplay();
    if (offscreen && !options.offscreen) {
        if (!wantsPicture && options.frames == 0) {
            std::printf("No display found: running headless.\n");
            return kNoDisplay;
        }
        std::printf("No display found: rendering offscreen.\n");
    }
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");

    // The application opens the window during its launch (with its title
    // and mode); without an application, or when it opened none, the window
    // is opened here with the defaults.
    class Host : public WindowHost {
    public:
        Host(const SdlAppOptions& options, bool offscreen) : options_(options), offscreen_(offscreen) {}
        bool hasWindow() const override { return window != nullptr; }
        bool openWindow(const std::string& title, bool fullscreen) override {
            if (window) return true;
            SdlWindowOptions wo;
            wo.width = options_.width;
            wo.height = options_.height;
            wo.fullscreen = fullscreen && !offscreen_;
            wo.vsync = !offscreen_;
            if (!title.empty()) wo.title = title;
            window = SdlWindow::create(wo);
            return window != nullptr;
        }
        std::unique_ptr<SdlWindow> window;

    private:
        const SdlAppOptions& options_;
        bool offscreen_;
    } host(options, offscreen);

    Application* app = Application::getInstance();
    if (app) app->setWindowHost(&host);
    if (!app && !host.openWindow({}, options.fullscreen)) {
        std::fprintf(stderr, "Cannot open a window: %s\n", SDL_GetError());
        return kFailed;
    }
    if (start) start();
    if (!host.window && !host.openWindow({}, options.fullscreen)) {
        std::fprintf(stderr, "Cannot open a window: %s\n", SDL_GetError());
        if (app) app->setWindowHost(nullptr);
        return kFailed;
    }
    SdlWindow* window = host.window.get();

    Director& director = Director::getInstance();
    SdlEventPump pump(window);
    int frames = options.frames > 0 ? options.frames : (wantsPicture ? 1 : 0);
    float step = options.fixedStep > 0 ? options.fixedStep : (offscreen ? 1.0f / 60 : 0);
    Uint64 last = SDL_GetPerformanceCounter();
    for (int frame = 0; frames == 0 || frame < frames; ++frame) {
        if (!pump.pump() || director.isEnded()) break;
        // In the background the frame loop is stopped: wait for the window
        // to come back without spinning.
        if (!director.isAnimating() && !offscreen) SDL_Delay(20);
        float dt = step;
        if (dt <= 0) {
            Uint64 now = SDL_GetPerformanceCounter();
            dt = std::min(0.1f, float(double(now - last) / double(SDL_GetPerformanceFrequency())));
            last = now;
        }
        // Offscreen runs step a fixed time: images asked for in one frame
        // arrive in the next, as in a headless run, so a run is repeatable.
        if (offscreen) TextureCache::getInstance().waitForAsyncDecodes();
        if (wantsPicture && frame == frames - 1) Screenshot::request(window->renderer());
        director.mainLoop(dt);
    }
    int rc = kOk;
    if (wantsPicture) {
        if (Screenshot::save(window->renderer(), options.screenshotPath)) {
            std::printf("Screenshot written to %s\n", options.screenshotPath.c_str());
        } else {
            std::fprintf(stderr, "Cannot write screenshot %s\n", options.screenshotPath.c_str());
            rc = kFailed;
        }
    }
    director.setRenderer(nullptr);
    if (app) app->setWindowHost(nullptr);
    return rc;
}

}  // namespace eng
