#pragma once
// SdlRenderer: the Renderer on an accelerated SDL_Renderer (OpenGL or
// OpenGL ES 2). Textures are uploaded on first use and kept as the
// texture's backend handle; drawing maps design coordinates into the
// director's show-all viewport, clips with scissor rectangles in window
// pixels and switches to render-target textures for render textures.
#include <SDL.h>

#include <map>
#include <vector>

#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

namespace eng {

class SdlRenderer : public Renderer {
public:
    // Does not own the SDL_Renderer; destroy this first.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }

    // Keeps a copy of the next finished frame (before it is presented).
    void captureNextFrame() { captureNext_ = true; }
    bool hasCapture() const { return captured_.width > 0; }
    const Image& getCapture() const { return captured_; }
    // The window pixel at (x, y) (origin top left) of the last capture.
    Color4B capturedPixel(int x, int y) const;

    // Skips SDL_RenderPresent (offscreen tests and benches read instead).
    void setPresentEnabled(bool v) { present_ = v; }
    // Waits at the end of each frame until the driver has drawn it. Offscreen
    // nothing else does: a software driver that draws on threads of its own
    // would queue frame after frame, and their memory, without bound.
    void setWaitForEachFrame(bool v) { waitForEachFrame_ = v; }

    bool readTargetPixels(Texture2D& target) override;
    size_t getUploadedTextureCount() const { return uploaded_.size(); }

protected:
    void submitBeginFrame(const Color4F& clear) override;
    void submitEndFrame() override;
    void submitTriangles(Texture2D* texture, BlendFunc blend, const Vertex* vertices, size_t vertexCount,
                         const int* indices, size_t indexCount) override;
    void submitClip(const Rect* worldRect) override;
    void submitTarget(Texture2D* target, const Color4F* clear) override;

private:
    SDL_Texture* textureFor(Texture2D* texture);
    SDL_BlendMode blendMode(BlendFunc b) const;
    void updateProjection();
    SDL_Rect toPixels(const Rect& world) const;

    SDL_Renderer* renderer_;
    SDL_BlendMode premultiplied_;
    std::map<void*, Texture2D*> uploaded_;  // our SDL textures and their owners
    std::vector<SDL_Vertex> scratch_;

    // Design (or target) units to pixels: px = ox + x * sx, py = oy - y * sy.
    float ox_ = 0, oy_ = 0, sx_ = 1, sy_ = 1;
    Texture2D* target_ = nullptr;
    SDL_Rect viewportPixels_{0, 0, 0, 0};

    bool captureNext_ = false;
    bool present_ = true;
    bool waitForEachFrame_ = false;
    Image captured_;
};

}  // namespace eng
