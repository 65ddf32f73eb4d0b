#pragma once
// Screenshot: writes a captured frame of the SDL renderer to a PNG file.
#include <string>

#include "engine/sdl/SdlRenderer.h"

namespace eng {

class Screenshot {
public:
    // Captures the next frame of `renderer` (call before the frame is drawn).
    static void request(SdlRenderer& renderer) { renderer.captureNextFrame(); }
    // Saves the last capture; false when there is none or writing fails.
    static bool save(const SdlRenderer& renderer, const std::string& path);
};

}  // namespace eng
