/*
 * Holds an RGBA image in memory along with a renderer's opaque handle for it. Each accepted pixel
 * change raises the revision, which can be compared with the one stored beside the handle to tell
 * whether the upload is stale.
 */
#include "engine/Texture2D.h"

namespace eng {

Texture2D::~Texture2D() {
    if (handle_ && releaseHandle_) releaseHandle_(handle_);
}

IntrusivePtr<Texture2D> Texture2D::createWithPixels(int width, int height, std::vector<uint8_t> rgba) {
    // The buffer must hold exactly four bytes per pixel: 2 by 3 needs 24.
    if (width < 0 || height < 0 || rgba.size() != size_t(width) * size_t(height) * 4) return nullptr;
    IntrusivePtr<Texture2D> t(new Texture2D());
    t->width_ = width;
    t->height_ = height;
    t->pixels_ = std::move(rgba);
    return t;
}

IntrusivePtr<Texture2D> Texture2D::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto t = createWithPixels(width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 0));
    t->renderTarget_ = true;
    t->premultiplied_ = true;
    return t;
}

void Texture2D::updatePixels(int width, int height, std::vector<uint8_t> rgba) {
    // A mismatched buffer leaves the old image and its revision untouched.
    if (width < 0 || height < 0 || rgba.size() != size_t(width) * size_t(height) * 4) return;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++revision_;
}

void Texture2D::setBackendHandle(void* h, uint64_t revision, std::function<void(void*)> release) {
    // Setting the same handle again, say with a newer revision, must not free it.
    if (handle_ && releaseHandle_ && handle_ != h) releaseHandle_(handle_);
    handle_ = h;
    handleRevision_ = revision;
    releaseHandle_ = std::move(release);
}

}  // namespace eng
