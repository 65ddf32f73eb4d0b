#include "engine/sdl/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/Application.h"
#include "engine/AudioDevice.h"
#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlEventPump.h"
#include "engine/WindowPlacement.h"
#include "engine/sdl/SdlWindow.h"

namespace eng {

namespace {

// A real window plays through the sound card for as long as the loop runs;
// offscreen runs keep the recording backend, so scripted runs stay silent
// and can be inspected. The volumes the game set carry over both ways.
class RealAudio {
public:
    explicit RealAudio(bool open) {
        if (!open) return;
        std::unique_ptr<AudioBackend> device = SdlAudio::openOrRecord();
        carryVolumes(AudioDevice::get(), *device);
        previous_ = AudioDevice::set(std::move(device));
    }
    ~RealAudio() {
        if (!previous_) return;
        carryVolumes(AudioDevice::get(), *previous_);
        AudioDevice::set(std::move(previous_));
    }
    RealAudio(const RealAudio&) = delete;
    RealAudio& operator=(const RealAudio&) = delete;

private:
    static void carryVolumes(const AudioBackend& from, AudioBackend& to) {
        to.setEffectsVolume(from.getEffectsVolume());
        to.setMusicVolume(from.getMusicVolume());
    }
    std::unique_ptr<AudioBackend> previous_;
};

}  // namespace

bool SdlApp::hasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // A driver named in the environment decides alone; an empty value counts as unset.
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
            if (remembers()) {
                wo.fitScreens = true;
                if (auto stored = loadWindowPlacement()) {
                    if (!options_.sizeGiven) {
                        wo.width = stored->width;
                        wo.height = stored->height;
                    }
                    wo.position = std::make_pair(stored->x, stored->y);
                }
            }
            wo.fullscreen = fullscreen && !offscreen_;
            wo.vsync = !offscreen_;
            if (!title.empty()) wo.title = title;
            window = SdlWindow::create(wo);
            askedFullscreen_ = fullscreen;
            return window != nullptr;
        }
        // An offscreen surface keeps its size and only remembers the mode
        // it was asked for, so a scripted run sees the switch.
        bool isFullscreen() const override { return window && (offscreen_ ? askedFullscreen_ : window->isFullscreen()); }
        bool setFullscreen(bool on) override {
            if (!window) return false;
            askedFullscreen_ = on;
            if (!offscreen_ && window->isFullscreen() != on) window->setFullscreen(on);
            return true;
        }
        bool requestScreenshot(const std::string& path, std::function<void(bool)> done) override {
            if (!window || path.empty()) return false;
            shots.push_back({path, std::move(done)});
            return true;
        }
        bool remembers() const { return options_.rememberPlacement && !offscreen_; }

        struct Shot {
            std::string path;
            std::function<void(bool)> done;
        };
        std::unique_ptr<SdlWindow> window;
        std::vector<Shot> shots;

    private:
        const SdlAppOptions& options_;
        bool offscreen_;
        bool askedFullscreen_ = false;
    } host(options, offscreen);

    RealAudio audio(!offscreen);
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
    if (offscreen) window->renderer().setWaitForEachFrame(true);

    Director& director = Director::getInstance();
    SdlEventPump pump(window);
    int frames = options.frames > 0 ? options.frames : (wantsPicture ? 1 : 0);
    float step = options.fixedStep > 0 ? options.fixedStep : (offscreen ? 1.0f / 60 : 0);
    Uint64 last = SDL_GetPerformanceCounter();
    size_t nextCommand = 0;
    const auto& commands = options.script.commands();
    for (int frame = 0; frames == 0 || frame < frames; ++frame) {
        while (nextCommand < commands.size() && commands[nextCommand].frame <= uint64_t(frame))
            InputScript::apply(commands[nextCommand++], director);
        if (!pump.pump() || director.isEnded()) break;
        window->settle();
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
        // Shots asked for before this frame show this frame.
        std::vector<Host::Shot> shots = std::move(host.shots);
        host.shots.clear();
        if (!shots.empty() || (wantsPicture && frame == frames - 1)) Screenshot::request(window->renderer());
        director.mainLoop(dt);
        for (auto& shot : shots) {
            const bool ok = Screenshot::save(window->renderer(), shot.path);
            if (shot.done) shot.done(ok);
        }
    }
    if (host.remembers()) storeWindowPlacement(window->windowedPlacement());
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
