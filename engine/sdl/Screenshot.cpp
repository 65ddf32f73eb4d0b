/*
 * Has SDL_image write the renderer's last captured RGBA frame as a PNG.
 */
#include "engine/sdl/Screenshot.h"

#include <SDL_image.h>

namespace eng {

bool Screenshot::save(const SdlRenderer& renderer, const std::string& path) {
    if (!renderer.hasCapture() || path.empty()) return false;
    const Image& img = renderer.getCapture();
    // The surface borrows the capture's pixels, so img must outlive it and SDL_FreeSurface leaves
    // them alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.rgba.data()), img.width, img.height,
                                                        32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace eng
