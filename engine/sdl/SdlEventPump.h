#pragma once
// SdlEventPump: turns SDL's window, mouse and keyboard events into the
// director's input. The left mouse button is touch 0. A second finger for
// pinch gestures on a desktop: the right button drags touch 1 on its own,
// and a ctrl+left drag moves touch 1 mirrored around the window centre
// (pull apart to zoom in). The wheel and keys go through as they are (the
// application decides what F11 and the other keys do; without one F11
// toggles fullscreen) and resizes keep the design resolution in step.
#include <SDL.h>

#include <functional>

#include "engine/EventDispatcher.h"
#include "engine/KeyCode.h"

namespace eng {

class SdlWindow;

class SdlEventPump {
public:
    explicit SdlEventPump(SdlWindow* window) : window_(window) {}

    // Handles every pending event; false once the window asked to close.
    bool pump();
    // One event (tests feed synthetic ones).
    void handle(const SDL_Event& event);
    bool quitRequested() const { return quit_; }

    static KeyCode keyCodeFor(SDL_Keycode key);

private:
    Vec2 toDesign(int x, int y) const;
    Vec2 mirrored(int x, int y) const;
    EventDispatcher& dispatcher() const;

    SdlWindow* window_;
    bool quit_ = false;
    bool leftDown_ = false;
    bool pinching_ = false;   // ctrl+left: touch 1 mirrors touch 0
    bool rightDown_ = false;  // right button: touch 1 alone
};

}  // namespace eng
