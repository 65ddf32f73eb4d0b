#pragma once
// GamePauseLayer: the window over a paused battle: resume, restart, back to
// the map, and the music and sound switches. Each switch is a pair of items
// (and optionally a pair of captions) of which only the one matching the
// current setting is shown. The map's settings window uses the same class
// for its switches.
//
//   <layer>
//     <children>
//       <node type="menu" name="menu"><children>
//         <node type="menuitem" name="resume" callback="resume" .../>
//         <node type="menuitem" name="restart" callback="restart" ...>
//           <children><node type="text" name="cost" text="0"/></children></node>
//         <node type="menuitem" name="music_on" callback="music_on" .../>   <!-- shown while music plays -->
//         <node type="menuitem" name="music_off" callback="music_off" .../>
//       </children></node>
//       <node type="text" name="text_music_on" .../> <node type="text" name="text_music_off" .../>
//     </children>
//   </layer>
// Callbacks: "resume", "restart", "quit", "music_on" (turns music off),
// "music_off" (turns it on), "sound_on", "sound_off", "settings" (opens
// the settings window through OpenSettings, which the map's screens
// install at start-up). The window sits at the screen centre, so its
// layout places things around (0, 0).
#include <functional>

#include "engine/EventListenerKeyboard.h"
#include "framework/LayerExt.h"

class GamePauseLayer : public LayerExt {
public:
    static eng::IntrusivePtr<GamePauseLayer> create(const std::string& path);
    ~GamePauseLayer() override;

    using LayerExt::init;
    bool init(const std::string& path);
    void onEnter() override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event);
    MenuCallback get_callback_by_description(const std::string& name) override;
    // Opens the settings window over the running scene.
    inline static std::function<void()> OpenSettings;

    // Shows the switch looks that match the audio settings.
    void gp_checkAudio();
    // Writes the desktop's keys, as the key table binds them now, in the
    // current language into "keys/list".
    void showKeys();
    void gp_resume();
    void cb_resume(eng::Ref* sender);
    void cb_restart(eng::Ref* sender);
    void cb_exit(eng::Ref* sender);
    void cb_music(eng::Ref* sender, bool on);
    void cb_sound(eng::Ref* sender, bool on);

private:
    eng::IntrusivePtr<eng::Node> musicOn_, musicOff_, soundOn_, soundOff_;
    eng::IntrusivePtr<eng::Node> textMusicOn_, textMusicOff_, textSoundOn_, textSoundOff_;
};
