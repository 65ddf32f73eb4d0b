/*
 * Events are drained from SDL's queue one at a time and turned into calls on the director's
 * dispatcher, the window or the application. Mouse positions pass through toDesign first, so they
 * are dispatched in design coordinates. Three flags remember which simulated fingers are down;
 * press, motion and release consult them, so that a touch moves and ends under the id it began
 * with. Losing focus cancels the touches and clears the flags together, which keeps the two in
 * step.
 */
#include "engine/sdl/SdlEventPump.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/sdl/SdlWindow.h"

namespace eng {

// quit_ is never reset here, so later calls return false too. Events queued behind SDL_QUIT are
// still handled.
bool SdlEventPump::pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    return !quit_;
}

EventDispatcher& SdlEventPump::dispatcher() const { return Director::getInstance().getEventDispatcher(); }

// Scales by the ratio of drawable pixels to window points. In a 1280 by 720 window with a 2560 by
// 1440 drawable both factors are 2, so point (100, 50) becomes pixel (200, 100) before
// convertToGL. Without a window, or while its size is zero, the factors stay 1, which also avoids
// a division by zero.
Vec2 SdlEventPump::toDesign(int x, int y) const {
    // Mouse positions are in window points; the director thinks in pixels.
    float kx = 1, ky = 1;
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_->sdlWindow(), &ww, &wh);
        Size frame = window_->getFrameSize();
        if (ww > 0 && wh > 0) {
            kx = frame.width / float(ww);
            ky = frame.height / float(wh);
        }
    }
    return Director::getInstance().convertToGL(Vec2(float(x) * kx, float(y) * ky));
}

// Reflects in window points, before scaling: in a 1280 by 720 window (400, 300) becomes (880,
// 420), as far from the centre on the other side.
Vec2 SdlEventPump::mirrored(int x, int y) const {
    int ww = 0, wh = 0;
    if (window_) SDL_GetWindowSize(window_->sdlWindow(), &ww, &wh);
    return toDesign(ww - x, wh - y);
}

void SdlEventPump::handle(const SDL_Event& e) {
    auto& d = dispatcher();
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window_) window_->applyFrameSize();
        // Called for its side effect: it stores the current place, and leaves the stored one alone
        // while the window is fullscreen.
        if ((e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) && window_)
            window_->windowedPlacement();
        // The button release may go to another window, so held touches are cancelled now. With the
        // flags cleared, a release that does arrive later doesn't end a touch a second time.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            d.cancelAllTouches();
            d.releaseKeyModifiers();
            leftDown_ = pinching_ = rightDown_ = false;
        }
        if (Application* app = Application::getInstance()) {
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                app->enterBackground();
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                app->enterForeground();
        }
        break;
    case SDL_MOUSEBUTTONDOWN: {
        int x = e.button.x, y = e.button.y;
        Vec2 p = toDesign(x, y);
        if (e.button.button == SDL_BUTTON_LEFT && !leftDown_) {
            leftDown_ = true;
            // Ctrl is read only at the press, so letting go of it during the drag doesn't end the
            // pinch. A held right button already owns touch 1, so no pinch starts then.
            pinching_ = (SDL_GetModState() & KMOD_CTRL) != 0 && !rightDown_;
            std::vector<TouchPoint> touches{{0, p}};
            if (pinching_) touches.push_back({1, mirrored(x, y)});
            d.dispatchTouchesBegan(touches);
        } else if (e.button.button == SDL_BUTTON_RIGHT && !rightDown_ && !pinching_) {
            // Not reached during a pinch, where touch 1 is the mirrored finger and must not begin
            // twice.
            rightDown_ = true;
            d.dispatchTouchesBegan({{1, p}});
        }
        EventMouse::Button b = e.button.button == SDL_BUTTON_LEFT    ? EventMouse::Button::Left
                               : e.button.button == SDL_BUTTON_RIGHT ? EventMouse::Button::Right
                                                                     : EventMouse::Button::Middle;
        d.dispatchMouseButton(b, true, p);
        break;
    }
    case SDL_MOUSEMOTION: {
        int x = e.motion.x, y = e.motion.y;
        Vec2 p = toDesign(x, y);
        d.dispatchMouseMove(p);
        std::vector<TouchPoint> moved;
        // A pinch implies that the left button is down, so both fingers then move in one dispatch.
        if (leftDown_) moved.push_back({0, p});
        if (pinching_) moved.push_back({1, mirrored(x, y)});
        else if (rightDown_) moved.push_back({1, p});
        if (!moved.empty()) d.dispatchTouchesMoved(moved);
        break;
    }
    case SDL_MOUSEBUTTONUP: {
        int x = e.button.x, y = e.button.y;
        Vec2 p = toDesign(x, y);
        // A release ends a touch only if its press began one. The mouse button event below is sent
        // either way.
        if (e.button.button == SDL_BUTTON_LEFT && leftDown_) {
            std::vector<TouchPoint> ended{{0, p}};
            if (pinching_) ended.push_back({1, mirrored(x, y)});
            leftDown_ = pinching_ = false;
            d.dispatchTouchesEnded(ended);
        } else if (e.button.button == SDL_BUTTON_RIGHT && rightDown_) {
            rightDown_ = false;
            d.dispatchTouchesEnded({{1, p}});
        }
        EventMouse::Button b = e.button.button == SDL_BUTTON_LEFT    ? EventMouse::Button::Left
                               : e.button.button == SDL_BUTTON_RIGHT ? EventMouse::Button::Right
                                                                     : EventMouse::Button::Middle;
        d.dispatchMouseButton(b, false, p);
        break;
    }
    case SDL_MOUSEWHEEL: {
        float sx = float(e.wheel.x), sy = float(e.wheel.y);
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            sx = -sx;
            sy = -sy;
        }
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        // SDL's y is positive away from the player; ours is negative then.
        d.dispatchMouseScroll(sx, -sy, toDesign(mx, my));
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        bool pressed = e.type == SDL_KEYDOWN;
        // Without an application (the rendering demo) F11 toggles here; the
        // game reads its own key table instead.
        if (pressed && e.key.keysym.sym == SDLK_F11 && !e.key.repeat && window_ && !Application::getInstance())
            window_->toggleFullscreen();
        // Unmapped keys give None and are dropped, as are repeats, so holding a key dispatches one
        // press.
        KeyCode code = keyCodeFor(e.key.keysym.sym);
        if (code != KeyCode::None && !(pressed && e.key.repeat)) d.dispatchKey(code, pressed);
        break;
    }
    default:
        break;
    }
}

// The letter, digit and function key branches add an offset, so the KeyCode values must run
// consecutively in SDL's order: SDLK_c gives A plus 2.
KeyCode SdlEventPump::keyCodeFor(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Digit0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Enter;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return KeyCode::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return KeyCode::Ctrl;
    case SDLK_LALT:
    case SDLK_RALT: return KeyCode::Alt;
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS: return KeyCode::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return KeyCode::Minus;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_DELETE: return KeyCode::Delete;
    default: return KeyCode::None;
    }
}

}  // namespace eng
