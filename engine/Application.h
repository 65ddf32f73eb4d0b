#pragma once
// Application: the program's application object. The platform layer (the
// SDL window loop, the headless runner) calls its hooks: launching has
// finished, the program went to the background (window minimised or lost
// focus) or came back, the frame size changed, the player toggled
// fullscreen. There is at most one; getInstance() is null without one.
//
// The window itself comes from a WindowHost the platform installs, so the
// application decides when to open it, with which title and mode.
#include <functional>
#include <string>

#include "engine/Geometry.h"

namespace eng {

class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual bool hasWindow() const = 0;
    // Opens the window; false when it cannot be opened.
    virtual bool openWindow(const std::string& title, bool fullscreen) = 0;

    virtual bool isFullscreen() const { return false; }
    // Switches the open window to fullscreen or back; false when there is
    // no window.
    virtual bool setFullscreen(bool on) { return false; }
    // Writes the next frame drawn to a PNG file at path, then calls done
    // with whether the file was written. False (done is not called) when
    // nothing is drawn.
    virtual bool requestScreenshot(const std::string& path, std::function<void(bool)> done) { return false; }
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    // The frame size is known or changed; by default the design size equals
    // the frame size.
    virtual void applicationScreenSizeChanged(const Size& frame);
    virtual void applicationFullscreenChanged(bool fullscreen) {}

    // The platform reports focus changes here; each hook runs once per
    // change, however many window events arrive.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return background_; }

    void setWindowHost(WindowHost* host) { host_ = host; }
    WindowHost* getWindowHost() const { return host_; }

private:
    WindowHost* host_ = nullptr;
    bool background_ = false;
};

}  // namespace eng
