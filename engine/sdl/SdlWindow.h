#pragma once
// SdlWindow: the game's window (or an offscreen surface under SDL's
// offscreen video driver) with its accelerated renderer. It keeps the
// director's frame size in step with the window and asks the application
// for the design resolution that goes with it (applicationScreenSizeChanged;
// without an application the design is the frame itself).
// Fullscreen is the window system's when it grants it; where nobody would
// (an X server without a window manager) the window itself covers the
// screen without its border, so what is drawn and where taps land always
// follow the size the window really has.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Geometry.h"
#include "engine/WindowPlacement.h"
#include "engine/sdl/SdlRenderer.h"

namespace eng {

struct SdlWindowOptions {
    int width = 1280, height = 720;
    // Fit the window to the displays (placeWindow): it goes to position
    // (its top left in screen coordinates) when that is on a screen, else
    // it is centred, and it is never larger than its screen. Without it the
    // window is centred at the size asked for (offscreen surfaces).
    bool fitScreens = false;
    std::optional<std::pair<int, int>> position;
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
    // Runs every frame: a moment after fullscreen was asked of the window
    // manager, checks that the window really got the screen's size, and
    // covers the screen itself when the manager kept it as it was.
    void settle();
    // The window's place on the screen while it is not fullscreen (its
    // frame's top left, the size of its inside): read now when windowed,
    // else the last place it had as a window.
    WindowRect windowedPlacement();
    // The usable areas of the displays, the primary first.
    static std::vector<WindowRect> screens();

private:
    SdlWindow() = default;
    void coverScreen();
    void uncoverScreen();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    WindowRect windowed_;
    // Fullscreen by covering the screen, the window system granting none.
    bool covering_ = false;
    // When to check what the window manager granted (SDL ticks; 0: no check).
    Uint64 checkAt_ = 0;
};

}  // namespace eng
