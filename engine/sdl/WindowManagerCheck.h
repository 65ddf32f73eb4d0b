#pragma once
// WindowManagerCheck: whether the window system will make a window
// fullscreen when SDL asks. On X11 that is the window manager's job: with
// none running (a bare X server, a kiosk) or one that does not list the
// fullscreen state among the ones it supports, SDL's request changes
// nothing on the screen while SDL believes the window now has the
// screen's size. Other window systems are taken at their word.
// windowSystemSize tells afterwards what was really granted.
#include <SDL.h>

namespace eng {

bool windowManagerGrantsFullscreen(SDL_Window* window);

// The size of the window's inside as the window system has it, which SDL
// may not know (a manager that lists fullscreen and still refuses it);
// false where it cannot be asked.
bool windowSystemSize(SDL_Window* window, int& width, int& height);

}  // namespace eng
