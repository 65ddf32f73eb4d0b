/*
 * Opens the game window, gives it an accelerated renderer and moves it in and out of fullscreen.
 * create builds the window hidden, chooses its mode, then shows it and adds the renderer that the
 * Director draws with. setFullscreen either asks SDL or covers the display with a borderless
 * window, tracked by covering_; settle later turns a request that was not honoured into covering.
 * windowed_ holds the place to return to, and applyFrameSize passes the size on to the Director
 * and the application.
 */
#include "engine/sdl/SdlWindow.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/sdl/WindowManagerCheck.h"

namespace eng {

namespace {
// How long a window manager is given to make a window fullscreen.
constexpr Uint64 kGrantTime = 1000;

SDL_Renderer* createAccelerated(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    for (const char* driver : {"opengl", "opengles2"}) {
        int index = -1;
        // SDL_CreateRenderer takes a driver's index, not its name, so the name is looked up first.
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, driver) == 0) index = i;
        }
        if (index < 0) continue;
        if (SDL_Renderer* r = SDL_CreateRenderer(window, index, flags)) return r;
    }
    return nullptr;
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const SdlWindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logf("video not available: %s", SDL_GetError());
        return nullptr;
    }
    // From here each early return runs the destructor, which copes with a missing window or
    // renderer and balances SDL_InitSubSystem. The return above comes before the object exists, as
    // a failed init has nothing to undo.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    // Opened hidden: whether fullscreen can be had is known only once the
    // window exists, and it should appear in the mode it keeps.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
    WindowRect wanted{0, 0, std::max(1, options.width), std::max(1, options.height)};
    if (options.position) std::tie(wanted.x, wanted.y) = *options.position;
    const std::vector<WindowRect> displays = options.fitScreens ? screens() : std::vector<WindowRect>();
    const WindowRect at = placeWindow(wanted, options.position.has_value(), displays);
    // Without a list of displays SDL centres the window, and only the size in at is used.
    const bool placed = !displays.empty();
    w->window_ = SDL_CreateWindow(options.title.c_str(), placed ? at.x : int(SDL_WINDOWPOS_CENTERED),
                                  placed ? at.y : int(SDL_WINDOWPOS_CENTERED), at.width, at.height, flags);
    if (!w->window_) {
        logf("cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    w->windowed_ = at;
    // No renderer exists yet, so setFullscreen skips applyFrameSize; it is called below once the
    // drawable can be measured.
    if (options.fullscreen) w->setFullscreen(true);
    SDL_ShowWindow(w->window_);
    w->sdlRenderer_ = createAccelerated(w->window_, options.vsync);
    if (!w->sdlRenderer_) {
        logf("no accelerated renderer (OpenGL or OpenGL ES 2): %s", SDL_GetError());
        return nullptr;
    }
    w->renderer_ = std::make_unique<SdlRenderer>(w->sdlRenderer_);
    w->applyFrameSize();
    Director::getInstance().setRenderer(w->renderer_.get());
    return w;
}

SdlWindow::~SdlWindow() {
    // SdlRenderer goes first since it destroys its textures while the SDL renderer still exists,
    // and that in turn must go before its window.
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string SdlWindow::rendererName() const {
    SDL_RendererInfo info;
    if (!sdlRenderer_ || SDL_GetRendererInfo(sdlRenderer_, &info) != 0) return {};
    return info.name;
}

Size SdlWindow::getFrameSize() const {
    int w = 0, h = 0;
    if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    return Size(float(w), float(h));
}

bool SdlWindow::isFullscreen() const {
    return covering_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlWindow::setFullscreen(bool on) {
    if (on == isFullscreen()) return;
    // Saves the window's place while it can still be read; once fullscreen, windowedPlacement
    // returns only the stored value.
    if (on) windowedPlacement();
    if (covering_) {
        uncoverScreen();
    } else if (on && !windowManagerGrantsFullscreen(window_)) {
        logAt(LogLevel::Info, "no window manager grants fullscreen");
        coverScreen();
    } else {
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        // settle checks the request after 1000 ms; leaving fullscreen cancels a pending check.
        checkAt_ = on ? SDL_GetTicks64() + kGrantTime : 0;
    }
    if (renderer_) applyFrameSize();
}

void SdlWindow::settle() {
    if (checkAt_ == 0 || SDL_GetTicks64() < checkAt_) return;
    // Clearing this first makes it a single check per request, whatever the outcome.
    checkAt_ = 0;
    int realWidth = 0, realHeight = 0, width = 0, height = 0;
    if (covering_ || !isFullscreen() || !windowSystemSize(window_, realWidth, realHeight)) return;
    SDL_GetWindowSize(window_, &width, &height);
    if (realWidth == width && realHeight == height) return;
    logAt(LogLevel::Info, "the window manager kept the window at %dx%d instead of fullscreen", realWidth, realHeight);
    // SDL still holds its fullscreen flag although the window did not take that size; it is
    // dropped before the window is sized by hand.
    SDL_SetWindowFullscreen(window_, 0);
    coverScreen();
    applyFrameSize();
}

void SdlWindow::coverScreen() {
    int display = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect bounds{0, 0, 0, 0};
    // On failure covering_ stays false and the window is left as it is.
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
        logf("cannot cover the screen: %s", SDL_GetError());
        return;
    }
    logAt(LogLevel::Info, "the window covers the screen (%dx%d) in place of fullscreen", bounds.w, bounds.h);
    covering_ = true;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
}

void SdlWindow::uncoverScreen() {
    covering_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    // The stored place is the frame's; SDL places the inside.
    int top = 0, left = 0;
    SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr);
    // Undoes the subtraction in windowedPlacement: a stored 100, 100 with a left border of 4 and a
    // top one of 30 puts the inside at 104, 130.
    SDL_SetWindowPosition(window_, windowed_.x + left, windowed_.y + top);
}

void SdlWindow::applyFrameSize() {
    Size frame = getFrameSize();
    // A drawable without area keeps the former frame size, so no zero reaches the scaling.
    if (frame.width <= 0 || frame.height <= 0) return;
    Director& d = Director::getInstance();
    d.setFrameSize(frame);
    // The design resolution is the application's to choose; without one
    // the design is the frame itself.
    if (Application* app = Application::getInstance()) {
        app->applicationScreenSizeChanged(frame);
        return;
    }
    d.setDesignResolutionSize(frame.width, frame.height, ResolutionPolicy::ShowAll);
}

WindowRect SdlWindow::windowedPlacement() {
    if (window_ && !isFullscreen()) {
        WindowRect now;
        SDL_GetWindowPosition(window_, &now.x, &now.y);
        SDL_GetWindowSize(window_, &now.width, &now.height);
        // SDL tells where the inside is; a new window is placed by its
        // frame, so the frame's corner is what is kept (else the window
        // would creep down by its title bar on every start).
        int top = 0, left = 0;
        if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
            now.x -= left;
            now.y -= top;
        }
        if (now.width > 0 && now.height > 0) windowed_ = now;
    }
    return windowed_;
}

std::vector<WindowRect> SdlWindow::screens() {
    std::vector<WindowRect> result;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        // A display that cannot be read or has no usable area is skipped, so places in the result
        // may differ from SDL's display indexes.
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) result.push_back({r.x, r.y, r.w, r.h});
    }
    return result;
}

}  // namespace eng
