#pragma once
// GameApp: the application object. Its launch prepares, in a fixed order,
// everything the data-driven rest of the game relies on: the save, the
// search paths, the XML macros, the factory's game types, the singletons
// with their audio, scene and language hooks, the window with its design
// resolution, and the first scene. It pauses and resumes the game when the
// window goes to the background and back. On a desktop it also listens
// for the keys of every screen (DesktopKeys).
//
//   GameApp app;                        // seeds rand() from the clock
//   app.applicationDidFinishLaunching();
#include <optional>
#include <string>

#include "battle/GameMode.h"
#include "battle/replay/Replay.h"
#include "engine/Application.h"
#include "app/SaveFailureNotice.h"
#include "app/InventoryGearStock.h"
#include "engine/EventListenerKeyboard.h"
#include "framework/Observer.h"
#include "framework/ScreenMode.h"

class GameApp : public eng::Application {
public:
    GameApp();
    ~GameApp() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // The design resolution: height 1080, width min(W / H x 1080, 2520).
    void applicationScreenSizeChanged(const eng::Size& frame) override;
    // F11: the new mode is the stored choice from now on.
    void applicationFullscreenChanged(bool fullscreen) override;

    static eng::Size designSizeForFrame(const eng::Size& frame);

    // Told the new mode whenever the screen mode changes (F11, the
    // settings window), so buttons that show it can follow; the screens
    // listen to it as ScreenMode::Changed.
    inline static Observer<ScreenMode, void(bool)>& FullscreenChanged = ScreenMode::Changed;

    // The character every font draws as the coin picture.
    static constexpr char32_t kCoinCharacter = U'@';
    static constexpr const char* kCoinPicture = "images/text/coin.png";

    // The application object when it is a GameApp.
    static GameApp* getInstance();
    // The window's mode when there is a window, else the stored choice.
    bool isFullscreen() const;
    // Switches the window (when there is one that can switch) and stores
    // the choice under "use_fullscreen" as F11 does.
    void setFullscreen(bool on);

    // Desktop start options: a window of the given mode whatever the stored
    // choice (the choice itself is kept), and a level to start at (its
    // loading scene, skipping splash, title and map).
    void forceWindowMode(bool fullscreen) { forcedFullscreen_ = fullscreen; }
    void startAtLevel(int levelIndex, GameMode mode, const std::string& challenge = std::string()) {
        startLevel_ = std::make_pair(levelIndex, mode);
        startChallenge_ = challenge;
    }
    // Starts at the loading of a replay's level, then plays the replay.
    void startAtReplay(const Replay& replay) { startReplay_ = replay; }
    // Starts at the title screen without the publisher's pictures.
    void skipSplash() { skipSplash_ = true; }

    void configurePath();
    void loadXmlValues();
    void registration();
    void prepare();
    void initWindow();
    void startScene();

private:
    std::optional<bool> forcedFullscreen_;
    eng::IntrusivePtr<eng::EventListenerKeyboard> desktopKeys_;
    std::optional<std::pair<int, GameMode>> startLevel_;
    std::string startChallenge_;
    std::optional<Replay> startReplay_;
    bool skipSplash_ = false;
    // What the tutorial's gear gifts fill.
    InventoryGearStock gearStock_;
    SaveFailureNotice saveFailureNotice_;
};
