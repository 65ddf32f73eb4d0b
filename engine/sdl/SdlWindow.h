#pragma once
// SdlWindow: the game's window (or an offscreen surface under SDL's
// offscreen video driver) with its accelerated renderer. It keeps the
// director's frame size and design resolution in step with the window:
// design height 1080, width from the aspect ratio up to 2520, show-all.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/sdl/SdlRenderer.h"

namespace eng {

struct SdlWindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool vsync = false;
    std::string title = "Palisade";
};

class SdlWindow {
public:
    // Null (with a line on the engine log) when SDL has no video or no
    // accelerated renderer; SDL's software renderer is never used.
    static std::unique_ptr<SdlWindow> create(const SdlWindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    SdlRenderer& renderer() { return *renderer_; }
    // "opengl" or "opengles2".
    std::string rendererName() const;

    // The drawable size in pixels.
    Size getFrameSize() const;
    bool isFullscreen() const;
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!isFullscreen()); }
    // Tells the director the current frame size and design resolution.
    void applyFrameSize();

    // The design size for a frame: height 1080, width min(W / H x 1080, 2520).
    static Size designSizeForFrame(const Size& frame);

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace eng
