#pragma once
// WindowPlacement: where the desktop window opens. The window's last size
// and position are kept in the user defaults ("window_x", "window_y",
// "window_width", "window_height", screen pixels with y down) and reused on
// the next run, unless that place lies off every screen (a monitor was
// unplugged, the resolution shrank): then the window opens centred on the
// first screen. A window never opens larger than the screen it is on.
//
//   auto stored = loadWindowPlacement();
//   WindowRect want{0, 0, 1280, 720};
//   if (stored) want = *stored;
//   WindowRect at = placeWindow(want, stored.has_value(), screens);
#include <optional>
#include <vector>

namespace eng {

struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowRect&) const = default;
};

// The rectangle to open `wanted` at. positionKnown: wanted.x and .y are a
// stored position (otherwise the window is centred). screens: the usable
// areas of the displays, the primary first; none leaves wanted as it is.
WindowRect placeWindow(const WindowRect& wanted, bool positionKnown, const std::vector<WindowRect>& screens);

// Whether the whole of rect lies on screen.
bool fitsOn(const WindowRect& rect, const WindowRect& screen);

// The placement of the last run from the user defaults; none when it was
// never stored or is not a usable size.
std::optional<WindowRect> loadWindowPlacement();
// Stores it in the user defaults and flushes them.
void storeWindowPlacement(const WindowRect& rect);

}  // namespace eng
