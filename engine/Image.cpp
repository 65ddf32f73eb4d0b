/*
 * Turns encoded bytes into tightly packed RGBA rows by way of two SDL surfaces, both released
 * before the call returns.
 */
#include "engine/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

namespace eng {

namespace {
void initDecoders() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}
}  // namespace

bool Image::decode(std::string_view bytes) {
    width = height = 0;
    rgba.clear();
    // SDL takes the length as an int, so longer input is turned away before the cast.
    if (bytes.empty() || bytes.size() > size_t(INT32_MAX)) return false;
    initDecoders();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return false;
    // The 1 hands rw over to the loader, which closes it even when loading fails.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return false;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!conv) return false;
    width = conv->w;
    height = conv->h;
    rgba.resize(size_t(width) * size_t(height) * 4);
    SDL_LockSurface(conv);
    // Rows are copied singly because a surface's pitch may exceed width * 4, while rgba has no
    // padding.
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + size_t(y) * size_t(width) * 4,
                    static_cast<const uint8_t*>(conv->pixels) + size_t(y) * size_t(conv->pitch), size_t(width) * 4);
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return true;
}

}  // namespace eng
