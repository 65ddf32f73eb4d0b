/*
 * Keeps pixels in one tightly packed RGBA array and moves them to and from SDL surfaces for file
 * access. Loading converts whatever format the file has into that layout; saving lends the array
 * to a temporary surface. Cropping and blitting clip against the picture's bounds, while direct
 * pixel access does not.
 */
#include "content/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace content {

namespace {

// An SDL surface that shares the image's pixels, in RGBA byte order.
SDL_Surface* wrap(const std::vector<uint8_t>& rgba, int w, int h) {
    // The surface borrows the array: freeing it leaves the pixels alone, and the vector must
    // outlive it unchanged. SDL wants a non-const pointer, though the callers here only read.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), w, h, 32, w * 4,
                                              SDL_PIXELFORMAT_RGBA32);
}

}  // namespace

Image::Image(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)), rgba_(size_t(width_) * height_ * 4, 0) {}

// The position must lie inside the picture; nothing checks it.
void Image::setPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    uint8_t* p = pixel(x, y);
    p[0] = r; p[1] = g; p[2] = b; p[3] = a;
}

PixelRect Image::opaqueBounds() const {
    // The bounds start inside out, so the first visible pixel sets all four.
    int minX = width_, minY = height_, maxX = -1, maxY = -1;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (pixel(x, y)[3] == 0) continue;
            minX = std::min(minX, x); maxX = std::max(maxX, x);
            minY = std::min(minY, y); maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return {};
    // Both ends are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

Image Image::crop(const PixelRect& r) const {
    // The result keeps the requested size; parts beyond the source stay transparent.
    Image out(r.w, r.h);
    for (int y = 0; y < r.h; ++y) {
        for (int x = 0; x < r.w; ++x) {
            int sx = r.x + x, sy = r.y + y;
            if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
            std::copy_n(pixel(sx, sy), 4, out.pixel(x, y));
        }
    }
    return out;
}

void Image::blit(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height(); ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= height_) continue;
        for (int sx = 0; sx < src.width(); ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= width_) continue;
            std::copy_n(src.pixel(sx, sy), 4, pixel(dx, dy));
        }
    }
}

Image Image::load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the check below, so a failed conversion does not leak the loaded surface.
    SDL_FreeSurface(loaded);
    if (!rgba) return {};
    Image out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // SDL may pad its rows, so each is found by pitch and copied without the padding.
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch;
        std::copy_n(row, size_t(rgba->w) * 4, out.pixel(0, y));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

bool Image::savePng(const std::string& path) const {
    if (empty()) return false;
    SDL_Surface* s = wrap(rgba_, width_, height_);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

bool Image::saveJpg(const std::string& path, int quality) const {
    if (empty()) return false;
    SDL_Surface* s = wrap(rgba_, width_, height_);
    if (!s) return false;
    // RGB24 has no alpha, so a transparent pixel is written with whatever colour it stores. The
    // conversion owns its pixels, which lets the borrowed surface go at once.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(s);
    if (!rgb) return false;
    bool ok = IMG_SaveJPG(rgb, path.c_str(), quality) == 0;
    SDL_FreeSurface(rgb);
    return ok;
}

}  // namespace content
