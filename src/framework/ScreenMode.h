#pragma once
// ScreenMode: the window's screen mode as the screens see it. While the
// application runs it installs how the mode is read and switched, and it
// tells every change (F11, the settings window) through `Changed`, so
// buttons that show the mode can follow. Without an application both
// functions are empty and a screen keeps the stored choice by itself.
//
//   if (ScreenMode::setFullscreen) ScreenMode::setFullscreen(true);
#include <functional>

#include "framework/Observer.h"

struct ScreenMode {
    inline static std::function<bool()> isFullscreen;
    inline static std::function<void(bool)> setFullscreen;
    inline static Observer<ScreenMode, void(bool)> Changed;
};
