/*
 * Turns the engine's draw calls into SDL geometry, clip and target calls. submitBeginFrame returns
 * to the window, computes the projection and clears; submitTarget, submitClip and submitTriangles
 * follow, and submitEndFrame captures and presents. updateProjection derives the offsets and
 * scales that triangles and clips share, so it must run after target_ changes. Textures reach SDL
 * through textureFor, and uploaded_ records which handles belong to this renderer.
 */
#include "engine/sdl/SdlRenderer.h"

#include <cmath>

#include "engine/Director.h"

namespace eng {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    // Computes source + destination * (1 - alpha) for colours already multiplied by alpha.
    // Half-transparent white stored as 0.5 gives 0.5 over black here, while SDL_BLENDMODE_BLEND
    // would multiply again and give 0.25.
    premultiplied_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SdlRenderer::~SdlRenderer() {
    // Textures outlive renderers (the cache keeps them); hand their handles
    // back while the SDL renderer still exists.
    auto owners = uploaded_;
    // The loop walks a copy because dropping a handle runs its release callback, which erases the
    // entry from uploaded_ and would invalidate the iterator.
    for (auto& [handle, texture] : owners) texture->setBackendHandle(nullptr, 0, {});
    // Another renderer may have been registered since, and that one must stay.
    if (Director::getInstance().getRenderer() == this) Director::getInstance().setRenderer(nullptr);
}

SDL_BlendMode SdlRenderer::blendMode(BlendFunc b) const {
    switch (b) {
    case BlendFunc::Disable: return SDL_BLENDMODE_NONE;
    case BlendFunc::Additive: return SDL_BLENDMODE_ADD;
    case BlendFunc::Premultiplied: return premultiplied_;
    case BlendFunc::NonPremultiplied: break;
    }
    return SDL_BLENDMODE_BLEND;
}

// Reuses the handle when it is this renderer's and current, rewrites it in place when only the
// pixels changed, and otherwise creates a new SDL texture. Returns null for an empty texture or
// when SDL cannot create one.
SDL_Texture* SdlRenderer::textureFor(Texture2D* texture) {
    int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    if (w <= 0 || h <= 0) return nullptr;
    void* handle = texture->getBackendHandle();
    bool ours = handle && uploaded_.count(handle);
    auto* sdlTex = static_cast<SDL_Texture*>(handle);
    if (ours) {
        int tw = 0, th = 0;
        SDL_QueryTexture(sdlTex, nullptr, nullptr, &tw, &th);
        // A render target is drawn on by SDL itself, so uploading its CPU pixels for a newer
        // revision would overwrite the drawing.
        bool current = texture->getBackendRevision() == texture->getRevision() || texture->isRenderTarget();
        if (current && tw == w && th == h) return sdlTex;
        if (tw == w && th == h) {
            SDL_UpdateTexture(sdlTex, nullptr, texture->getPixels().data(), w * 4);
            texture->setBackendHandle(handle, texture->getRevision(), [this](void* p) {
                uploaded_.erase(p);
                SDL_DestroyTexture(static_cast<SDL_Texture*>(p));
            });
            return sdlTex;
        }
    }
    int access = texture->isRenderTarget() ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
    sdlTex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, access, w, h);
    if (!sdlTex) return nullptr;
    SDL_UpdateTexture(sdlTex, nullptr, texture->getPixels().data(), w * 4);
    uploaded_[sdlTex] = texture;
    // Releases any older handle (ours or another renderer's) first.
    texture->setBackendHandle(sdlTex, texture->getRevision(), [this](void* p) {
        uploaded_.erase(p);
        SDL_DestroyTexture(static_cast<SDL_Texture*>(p));
    });
    return sdlTex;
}

void SdlRenderer::updateProjection() {
    if (target_) {
        // A render target takes its units one to one as pixels with y flipped: in a target 100
        // high, y = 30 lands on row 70. viewportPixels_ keeps its window value, which submitClip
        // does not read for targets.
        ox_ = 0;
        oy_ = float(target_->getPixelsHigh());
        sx_ = sy_ = 1;
        return;
    }
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const Director& d = Director::getInstance();
    Rect vp = d.getViewport();
    // The director's frame size may lag a resize by a frame; scale to the output.
    Size frame = d.getFrameSize();
    float kx = frame.width > 0 ? float(outW) / frame.width : 1;
    float ky = frame.height > 0 ? float(outH) / frame.height : 1;
    sx_ = d.getScaleX() * kx;
    sy_ = d.getScaleY() * ky;
    ox_ = vp.origin.x * kx;
    // y runs up in the engine and down in SDL. With ky = 1, an output 800 high and a viewport at y
    // = 40, 720 high, oy_ is 760 and the viewport's top row is 760 - 720 = 40.
    oy_ = float(outH) - vp.origin.y * ky;
    viewportPixels_ = SDL_Rect{int(std::lround(ox_)), int(std::lround(oy_ - vp.size.height * ky)),
                               int(std::lround(vp.size.width * kx)), int(std::lround(vp.size.height * ky))};
}

SDL_Rect SdlRenderer::toPixels(const Rect& r) const {
    // Rounds the edges, not the size, so that neighbouring rectangles share an edge: at scale 1.5
    // and offset 0, units 0 to 1 become pixels 0 to 2 and units 1 to 2 become 2 to 3.
    int x0 = int(std::lround(ox_ + r.minX() * sx_)), x1 = int(std::lround(ox_ + r.maxX() * sx_));
    int y0 = int(std::lround(oy_ - r.maxY() * sy_)), y1 = int(std::lround(oy_ - r.minY() * sy_));
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void SdlRenderer::submitBeginFrame(const Color4F& clear) {
    // Must be cleared before updateProjection, which chooses between window and target by it.
    target_ = nullptr;
    SDL_SetRenderTarget(renderer_, nullptr);
    updateProjection();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Uint8(std::lround(clear.r * 255)), Uint8(std::lround(clear.g * 255)),
                           Uint8(std::lround(clear.b * 255)), Uint8(std::lround(clear.a * 255)));
    SDL_RenderClear(renderer_);
    submitClip(nullptr);
}

void SdlRenderer::submitEndFrame() {
    // Read before presenting, as the back buffer's content is undefined afterwards.
    if (captureNext_) {
        captureNext_ = false;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        SDL_RenderSetClipRect(renderer_, nullptr);
        captured_.width = w;
        captured_.height = h;
        captured_.rgba.assign(size_t(w) * size_t(h) * 4, 0);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, captured_.rgba.data(), w * 4) != 0) {
            captured_ = Image();
        }
    }
    if (waitForEachFrame_) {
        // Reading a pixel back needs the frame finished.
        SDL_Rect corner{0, 0, 1, 1};
        uint32_t pixel = 0;
        SDL_RenderReadPixels(renderer_, &corner, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    }
    if (present_) SDL_RenderPresent(renderer_);
}

Color4B SdlRenderer::capturedPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= captured_.width || y >= captured_.height) return {0, 0, 0, 0};
    // Rows follow one another without padding, four bytes a pixel: (1, 2) in a capture 4 wide
    // starts at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = &captured_.rgba[(size_t(y) * size_t(captured_.width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void SdlRenderer::submitTriangles(Texture2D* texture, BlendFunc blend, const Vertex* vertices, size_t vertexCount,
                                  const int* indices, size_t indexCount) {
    SDL_Texture* sdlTex = nullptr;
    if (texture) {
        sdlTex = textureFor(texture);
        if (!sdlTex) return;
        // SDL_RenderGeometry takes the blend mode from the texture when there is one, else from
        // the renderer's draw state.
        SDL_SetTextureBlendMode(sdlTex, blendMode(blend));
        SDL_SetTextureScaleMode(sdlTex, texture->isAntiAliased() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, blendMode(blend));
    }
    scratch_.resize(vertexCount);
    for (size_t i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        scratch_[i] = SDL_Vertex{{ox_ + v.pos.x * sx_, oy_ - v.pos.y * sy_},
                                 {v.color.r, v.color.g, v.color.b, v.color.a},
                                 {v.uv.x, v.uv.y}};
    }
    SDL_RenderGeometry(renderer_, sdlTex, scratch_.data(), int(vertexCount), indices, int(indexCount));
}

void SdlRenderer::submitClip(const Rect* worldRect) {
    if (target_) {
        if (!worldRect) {
            SDL_RenderSetClipRect(renderer_, nullptr);
        } else {
            SDL_Rect r = toPixels(*worldRect);
            SDL_RenderSetClipRect(renderer_, &r);
        }
        return;
    }
    // On screen everything stays inside the show-all viewport.
    SDL_Rect r = viewportPixels_;
    if (!worldRect) {
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(renderer_, &outW, &outH);
        if (r.x <= 0 && r.y <= 0 && r.x + r.w >= outW && r.y + r.h >= outH) {
            SDL_RenderSetClipRect(renderer_, nullptr);  // the viewport fills the frame
            return;
        }
    } else {
        SDL_Rect c = toPixels(*worldRect), out;
        // Without an overlap the clip becomes a rectangle of no size, not null, since null would
        // turn clipping off.
        if (SDL_IntersectRect(&r, &c, &out)) r = out;
        else r = SDL_Rect{r.x, r.y, 0, 0};
    }
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::submitTarget(Texture2D* target, const Color4F* clear) {
    SDL_Texture* sdlTex = target ? textureFor(target) : nullptr;
    // Follows the texture that is really bound below, so the projection matches where SDL draws
    // even when the target could get no texture.
    target_ = sdlTex ? target : nullptr;
    SDL_SetRenderTarget(renderer_, sdlTex);
    updateProjection();
    if (clear) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        // Target pixels are premultiplied.
        SDL_SetRenderDrawColor(renderer_, Uint8(std::lround(clear->r * clear->a * 255)),
                               Uint8(std::lround(clear->g * clear->a * 255)),
                               Uint8(std::lround(clear->b * clear->a * 255)), Uint8(std::lround(clear->a * 255)));
        SDL_RenderClear(renderer_);
    }
}

bool SdlRenderer::readTargetPixels(Texture2D& target) {
    void* handle = target.getBackendHandle();
    if (!target.isRenderTarget() || !handle || !uploaded_.count(handle)) return false;
    int w = target.getPixelsWide(), h = target.getPixelsHigh();
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, static_cast<SDL_Texture*>(handle));
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
    // Put back before the result is looked at, so a failed read also leaves the former target
    // bound.
    SDL_SetRenderTarget(renderer_, previous);
    if (rc != 0) return false;
    target.updatePixels(w, h, std::move(pixels));
    return true;
}

}  // namespace eng
