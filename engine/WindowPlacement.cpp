/*
 * Decides where the desktop window opens and carries that place between runs as four integers in
 * UserDefault. A loaded rectangle goes to placeWindow, which keeps it if one screen holds it whole
 * and otherwise centres its size on the first screen.
 */
#include "engine/WindowPlacement.h"

#include <algorithm>

#include "engine/UserDefault.h"

namespace eng {

namespace {

const char* const kX = "window_x";
const char* const kY = "window_y";
const char* const kWidth = "window_width";
const char* const kHeight = "window_height";

// The smallest window kept from a stored size.
constexpr int kMinSize = 160;

// The size is cut to the screen before centring, so the offset can't go negative: 1280x720 on a
// 1920x1080 screen at 0,0 lands at 320,180.
WindowRect centredOn(const WindowRect& screen, int width, int height) {
    const int w = std::min(width, screen.width), h = std::min(height, screen.height);
    return {screen.x + (screen.width - w) / 2, screen.y + (screen.height - h) / 2, w, h};
}

}  // namespace

// Touching edges count as inside; a window spanning two screens fits neither and gets centred.
bool fitsOn(const WindowRect& rect, const WindowRect& screen) {
    return rect.x >= screen.x && rect.y >= screen.y && rect.x + rect.width <= screen.x + screen.width &&
           rect.y + rect.height <= screen.y + screen.height;
}

WindowRect placeWindow(const WindowRect& wanted, bool positionKnown, const std::vector<WindowRect>& screens) {
    if (screens.empty()) return wanted;
    if (positionKnown) {
        for (const WindowRect& screen : screens)
            if (fitsOn(wanted, screen)) return wanted;
    }
    return centredOn(screens.front(), wanted.width, wanted.height);
}

std::optional<WindowRect> loadWindowPlacement() {
    UserDefault& defaults = UserDefault::getInstance();
    WindowRect rect{defaults.getIntegerForKey(kX, 0), defaults.getIntegerForKey(kY, 0),
                    defaults.getIntegerForKey(kWidth, 0), defaults.getIntegerForKey(kHeight, 0)};
    // Missing keys read as 0, so a placement never stored fails here too.
    if (rect.width < kMinSize || rect.height < kMinSize) return std::nullopt;
    return rect;
}

void storeWindowPlacement(const WindowRect& rect) {
    UserDefault& defaults = UserDefault::getInstance();
    defaults.setIntegerForKey(kX, rect.x);
    defaults.setIntegerForKey(kY, rect.y);
    defaults.setIntegerForKey(kWidth, rect.width);
    defaults.setIntegerForKey(kHeight, rect.height);
    defaults.flush();
}

}  // namespace eng
