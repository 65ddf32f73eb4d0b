#pragma once
// SettingsLayer: the settings window, opened from the map and from the
// battle's pause window: sound, music, fullscreen and the language. Each
// switch writes the game's own setting, so nothing is kept twice: sound
// and music through the audio engine's switches ("sound_enabled",
// "music_enabled"), the screen mode as F11 does ("use_fullscreen", and the
// window changes at once), the language through Language::set (the
// store's language entry). The store is saved after every change.
//
// "ini/layers/settings.xml" gives the look. Its menu "menu" holds the
// switch items in pairs that stand for the state shown, like the pause
// window's: "sound_on" is shown while the sound is on and switches it off,
// "sound_off" the other way round; likewise "music_on"/"music_off" and
// "fullscreen_on"/"fullscreen_off". The language items "lang_" + code
// switch to that language; their child "current" shows on the one in use.
// "speed3" switches x3 battle speed on and off; its child "current"
// shows while it is on. "clear" (shown on the map only) asks "ini/dialogs/clear_userdata.xml"
// and, on yes, starts the player's progress over and opens a fresh map.
// "close" (or the back key) closes the window. Any item may be missing.
//
//   SettingsLayer::open();   // pushed as a modal window of the running scene
#include <string>

#include "framework/LayerExt.h"

class SettingsLayer : public LayerExt {
public:
    static constexpr const char* kLayout = "ini/layers/settings.xml";
    static constexpr const char* kClearDialog = "ini/dialogs/clear_userdata.xml";

    static eng::IntrusivePtr<SettingsLayer> create();
    // Builds the window and pushes it modally onto the running scene;
    // null when there is no scene that takes windows or it cannot be built.
    static eng::IntrusivePtr<SettingsLayer> open();

    bool init() override;
    MenuCallback get_callback_by_description(const std::string& name) override;

    // Shows the items that match the current settings.
    void checkState();
    void setSound(bool on);
    void setMusic(bool on);
    void setFullscreen(bool on);
    // Lets the battle's speed button go on to x3 (stored per player).
    void setTripleSpeed(bool on);
    void setLanguage(const std::string& code);
    // The question before starting the progress over.
    void askToClear();

private:
    void showPair(const std::string& name, bool on);
};
