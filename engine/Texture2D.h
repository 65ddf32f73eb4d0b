#pragma once
// Texture2D: an RGBA image in memory, the thing sprites, labels and atlases
// draw from. The pixels stay on the CPU so headless runs know sizes and
// tests can read pixels; a renderer uploads them on first use and keeps its
// own handle here.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {

class Texture2D : public Ref {
public:
    ~Texture2D() override;

    // Straight (non-premultiplied) RGBA8, row-major from the top row.
    static IntrusivePtr<Texture2D> createWithPixels(int width, int height, std::vector<uint8_t> rgba);
    // A texture that renderers draw into (render textures); starts transparent.
    // Its pixels come out premultiplied by alpha.
    static IntrusivePtr<Texture2D> createRenderTarget(int width, int height);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    const std::vector<uint8_t>& getPixels() const { return pixels_; }
    // Replaces the pixels (same or new size); the renderer re-uploads.
    void updatePixels(int width, int height, std::vector<uint8_t> rgba);
    uint64_t getRevision() const { return revision_; }

    // Linear (true) or nearest (false) sampling.
    bool isAntiAliased() const { return antialias_; }
    void setAntiAliasTexParameters() { antialias_ = true; }
    void setAliasTexParameters() { antialias_ = false; }

    bool isRenderTarget() const { return renderTarget_; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }

    // Path it was loaded from, when it came from a file.
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& p) { path_ = p; }

    // The renderer's handle and how to free it; owned by the texture.
    void* getBackendHandle() const { return handle_; }
    uint64_t getBackendRevision() const { return handleRevision_; }
    void setBackendHandle(void* h, uint64_t revision, std::function<void(void*)> release);

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t revision_ = 1;
    bool antialias_ = true;
    bool renderTarget_ = false;
    bool premultiplied_ = false;
    std::string path_;
    void* handle_ = nullptr;
    uint64_t handleRevision_ = 0;
    std::function<void(void*)> releaseHandle_;
};

}  // namespace eng
