#pragma once
// DesktopKeys: the keys that work on every screen of the desktop game, read
// from the key table: fullscreen (F11, Alt+Enter), a screenshot (F12) and
// the node viewer (F3). A key it acts on goes no further; every other key
// passes on to the screens.
//
// Screenshots are PNG files in the folder "screenshots" of the writable
// directory, named by date and time ("palisade-2024-05-01_12-30-05.png");
// a note on the screen says where the file went.
#include <ctime>
#include <string>

#include "engine/EventListenerKeyboard.h"

class DesktopKeys {
public:
    // The listener to register with the director's event dispatcher ahead
    // of every screen's (a fixed priority below 0).
    static eng::IntrusivePtr<eng::EventListenerKeyboard> createListener();
    static constexpr int kPriority = -100;

    // The key pressed with these modifiers; true when it was one of these.
    static bool handle(eng::KeyCode key, unsigned modifiers);
    // Switches fullscreen; the new mode is the stored choice from now on.
    static void toggleFullscreen();
    // Asks for a screenshot of the next frame; false when nothing is drawn.
    static bool takeScreenshot();
    // "screenshots/palisade-2024-05-01_12-30-05.png" under the writable
    // directory for the time; "-2", "-3" ... are added while a file of that
    // name exists.
    static std::string screenshotPath(std::time_t when);
};
