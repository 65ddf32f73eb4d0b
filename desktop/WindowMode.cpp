/*
 * Copies the window options into the SDL backend's own options, picks the function that starts the
 * first scene and returns the backend's exit code.
 */
#include "desktop/WindowMode.h"

#include <cstdio>

#include "desktop/RenderDemo.h"
#include "engine/Director.h"

#if PALISADE_HAS_SDL
#include "engine/sdl/SdlApp.h"
#endif

int runWindowed(const WindowOptions& options) {
#if PALISADE_HAS_SDL
    eng::SdlAppOptions app;
    app.width = options.width;
    app.height = options.height;
    app.sizeGiven = options.sizeGiven;
    app.rememberPlacement = options.rememberPlacement;
    app.fullscreen = options.fullscreen;
    app.offscreen = options.offscreen;
    app.frames = options.frames;
    app.screenshotPath = options.screenshotPath;
    app.script = options.script;
    // Copied because the options are const and an empty start is replaced below.
    auto start = options.start;
    if (!start)
        start = [] {
            if (auto scene = RenderDemo::create()) eng::Director::getInstance().runWithScene(scene);
        };
    return eng::SdlApp::run(app, start);
#else
    (void)options;
    std::fprintf(stderr, "built without the SDL2 window backend\n");
    // 1 rather than 3, so main() stops instead of going on headless.
    return 1;
#endif
}
