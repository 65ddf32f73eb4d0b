#pragma once
// SdlApp: the desktop frame loop. Opens a window (or an offscreen surface
// when asked, or when there is no display), lets the caller start its first
// scene, then pumps events and runs director frames until the window closes,
// the director ends or the requested number of frames has run; optionally
// writes a screenshot of the last frame. The application reaches the
// window through its WindowHost: fullscreen, and screenshots of a frame on
// request (F12). While a real window runs, sound plays on the audio
// device (SdlAudio; the recording backend when none opens); offscreen runs
// keep the recording backend.
#include <functional>
#include <string>

#include "engine/InputScript.h"

namespace eng {

struct SdlAppOptions {
    int width = 1280, height = 720;
    // The size was asked for (--window): it wins over the stored one.
    bool sizeGiven = false;
    // A real window opens where it was last (its size too, unless one was
    // asked for) and its place is stored when the loop ends; offscreen
    // surfaces never are.
    bool rememberPlacement = false;
    bool fullscreen = false;
    // Render through SDL's offscreen video driver (no display needed).
    bool offscreen = false;
    // Frames to run; 0 runs until the window closes or the director ends.
    int frames = 0;
    // Written after the last frame; with frames 0 one frame is run.
    std::string screenshotPath;
    // Seconds per frame; 0 measures real time (offscreen runs use 1/60).
    float fixedStep = 0;
    // Input fed by frame number, as in a headless run (for offscreen
    // screenshots of a scripted moment).
    InputScript script;
};

class SdlApp {
public:
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;
    // No display and nothing that needs the offscreen renderer.
    static constexpr int kNoDisplay = 3;

    // `start` runs once the window and design resolution exist.
    static int run(const SdlAppOptions& options, const std::function<void()>& start);
    // Whether a display server is reachable for a real window.
    static bool hasDisplay();
};

}  // namespace eng
