#include "engine/sdl/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/Director.h"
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

    SdlWindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    wo.vsync = !offscreen;
    auto window = SdlWindow::create(wo);
    if (!window) {
        std::fprintf(stderr, "Cannot open a window: %s\n", SDL_GetError());
        return kFailed;
    }
    if (start) start();

    Director& director = Director::getInstance();
    SdlEventPump pump(window.get());
    int frames = options.frames > 0 ? options.frames : (wantsPicture ? 1 : 0);
    float step = options.fixedStep > 0 ? options.fixedStep : (offscreen ? 1.0f / 60 : 0);
    Uint64 last = SDL_GetPerformanceCounter();
    for (int frame = 0; frames == 0 || frame < frames; ++frame) {
        if (!pump.pump() || director.isEnded()) break;
        float dt = step;
        if (dt <= 0) {
            Uint64 now = SDL_GetPerformanceCounter();
            dt = std::min(0.1f, float(double(now - last) / double(SDL_GetPerformanceFrequency())));
            last = now;
        }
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
    return rc;
}

}  // namespace eng
