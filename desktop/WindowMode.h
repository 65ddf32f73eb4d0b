#pragma once
// WindowMode: runs the game in a desktop window (or offscreen when there is
// no display or a screenshot is wanted), with the window size, fullscreen,
// a frame count and an optional screenshot of the last frame.
#include <functional>
#include <string>

#include "engine/InputScript.h"

struct WindowOptions {
    int width = 1280, height = 720;
    // The size was asked for: it wins over the one of the last run.
    bool sizeGiven = false;
    // A real window opens where the last one was closed (WindowPlacement).
    bool rememberPlacement = false;
    bool fullscreen = false;
    // Render offscreen even with a display.
    bool offscreen = false;
    // Frames to run; 0 runs until the window closes or the director ends.
    int frames = 0;
    // PNG written after the last frame (one frame when frames is 0).
    std::string screenshotPath;
    // Starts the first scene once the window and the design resolution
    // exist; empty shows the rendering demo.
    std::function<void()> start;
    // Input fed by frame number, as in a headless run.
    eng::InputScript script;
};

// Exit codes: 0 done, 1 failure (no window, screenshot not written),
// 3 no display and nothing asked of the offscreen renderer: the caller
// should run headless instead (the message says so).
int runWindowed(const WindowOptions& options);
