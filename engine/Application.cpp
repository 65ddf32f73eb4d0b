/*
 * Keeps a pointer to the current application object and turns repeated focus reports into a single
 * hook call per change, using the background flag.
 */
#include "engine/Application.h"

#include "engine/Director.h"

namespace eng {

namespace {
Application* instance = nullptr;
}

Application::Application() { instance = this; }

Application::~Application() {
    // A newer object may have taken the place, and then it stays registered.
    if (instance == this) instance = nullptr;
}

Application* Application::getInstance() { return instance; }

void Application::applicationScreenSizeChanged(const Size& frame) {
    Director::getInstance().setDesignResolutionSize(frame.width, frame.height, ResolutionPolicy::ShowAll);
}

void Application::enterBackground() {
    if (background_) return;
    background_ = true;
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!background_) return;
    background_ = false;
    applicationWillEnterForeground();
}

}  // namespace eng
