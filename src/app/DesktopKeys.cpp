/*
 * Takes the desktop-wide keys ahead of the screens and carries out their actions. A key press goes
 * through handle(), which compares it with the key table and runs the matching action; a release
 * is only held back. A screenshot passes through three steps: a free file name is chosen, the
 * window host is asked for the picture, and its callback reports the outcome in the log and as a
 * note on the screen.
 */
#include "app/DesktopKeys.h"

#include <filesystem>

#include "app/GameApp.h"
#include "app/NodeViewer.h"
#include "framework/ScreenNote.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/KeyTable.h"
#include "framework/Language.h"

namespace {

const char* const kFolder = "screenshots";

// Before the language table exists the key itself serves as the text, and asking does not create
// the table.
std::string say(const std::string& key) { return Language::isCreated() ? Language::shared().string(key) : key; }

}  // namespace

eng::IntrusivePtr<eng::EventListenerKeyboard> DesktopKeys::createListener() {
    auto keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [](eng::KeyCode key, eng::Event* event) {
        // handle() stands first in the condition, so the action runs even when there is no event
        // to stop.
        if (handle(key, KeyTable::modifiersOf(event)) && event) event->stopPropagation();
    };
    // Its releases must not reach the screens either (Alt+Enter would
    // confirm a build, F3 nothing, but a rebinding might).
    keys->onKeyReleased = [](eng::KeyCode key, eng::Event* event) {
        // These names must match those in handle(): an action added only there would still let its
        // key release through to the screens.
        const KeyTable& table = KeyTable::shared();
        const unsigned mods = KeyTable::modifiersOf(event);
        const bool ours = table.is("fullscreen", key, mods) || table.is("screenshot", key, mods) ||
                          table.is("node_viewer", key, mods);
        if (ours && event) event->stopPropagation();
    };
    return keys;
}

bool DesktopKeys::handle(eng::KeyCode key, unsigned modifiers) {
    const KeyTable& table = KeyTable::shared();
    if (table.is("fullscreen", key, modifiers)) {
        toggleFullscreen();
        return true;
    }
    if (table.is("screenshot", key, modifiers)) {
        takeScreenshot();
        return true;
    }
    if (table.is("node_viewer", key, modifiers)) {
        NodeViewer::toggle();
        return true;
    }
    return false;
}

void DesktopKeys::toggleFullscreen() {
    GameApp* app = GameApp::getInstance();
    if (app) app->setFullscreen(!app->isFullscreen());
}

std::string DesktopKeys::screenshotPath(std::time_t when) {
    // The plain name stays when the local time cannot be had. A full stamp such as
    // "palisade-2024-05-01_12-30-05" takes 28 characters and the closing zero, which fits the 32.
    char stamp[32] = "palisade";
    std::tm local{};
    if (localtime_r(&when, &local)) std::strftime(stamp, sizeof stamp, "palisade-%Y-%m-%d_%H-%M-%S", &local);
    const std::string folder = eng::FileUtils::getInstance().getWritablePath() + kFolder + "/";
    std::string path = folder + stamp + ".png";
    std::error_code ec;
    // The error code overload does not throw; on an error exists() gives false, which ends the
    // loop with the current name.
    for (int n = 2; std::filesystem::exists(path, ec); ++n) path = folder + stamp + "-" + std::to_string(n) + ".png";
    return path;
}

bool DesktopKeys::takeScreenshot() {
    GameApp* app = GameApp::getInstance();
    eng::WindowHost* host = app ? app->getWindowHost() : nullptr;
    const std::string path = screenshotPath(std::time(nullptr));
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!host || !host->hasWindow()) {
        eng::logAt(eng::LogLevel::Info, "screenshot: nothing is drawn without a window");
        return false;
    }
    if (!eng::FileUtils::getInstance().createDirectory(folder)) {
        eng::logAt(eng::LogLevel::Error, "screenshot: cannot create the folder [%s]", folder.c_str());
        ScreenNote::show(say("screenshot_failed"));
        return false;
    }
    // The result tells only how the request went; whether the file was written comes through the
    // callback. That one holds its own copy of the path, since the local is gone once this
    // function returns.
    return host->requestScreenshot(path, [path](bool ok) {
        // The note names just the folder and file, while the log gets the full path.
        const std::string shown = std::string(kFolder) + "/" + std::filesystem::path(path).filename().string();
        if (ok) {
            eng::logAt(eng::LogLevel::Info, "screenshot written to [%s]", path.c_str());
            ScreenNote::show(say("screenshot_saved") + " " + shown);
        } else {
            eng::logAt(eng::LogLevel::Error, "screenshot: cannot write [%s]", path.c_str());
            ScreenNote::show(say("screenshot_failed"));
        }
    });
}
