#pragma once
// Renderer: what nodes draw through. Nodes queue triangles, clip rectangles
// and render-target switches during a frame; at the end of the frame (or on
// flush) the queue is stable-sorted by global z-order and submitted, with
// consecutive triangles of the same texture and blend mode merged into one
// geometry call. Backends (an SDL2 window, a test recorder) implement the
// protected submit hooks; the headless runtime runs without a renderer.
#include <cstdint>
#include <vector>

#include "engine/BlendFunc.h"
#include "engine/Color.h"
#include "engine/Geometry.h"

namespace eng {

class Texture2D;

// One vertex in world (design) coordinates; uv 0..1 with v = 0 on the
// texture's top row. Colour is straight RGBA unless the blend mode is
// Premultiplied.
struct Vertex {
    Vec2 pos;
    Color4B color;
    Vec2 uv;
};

class Renderer {
public:
    struct Stats {
        size_t geometryCalls = 0;  // backend geometry submissions
        size_t triangles = 0;
        size_t commands = 0;       // queued draw commands before batching
    };

    virtual ~Renderer() = default;

    // A frame: clears the screen, collects, then submits and presents.
    void beginFrame(const Color4F& clear);
    void endFrame();
    bool isInFrame() const { return inFrame_; }

    // Clipping rectangles in world (design) coordinates; nested ones
    // intersect. Drawing inside an empty intersection is dropped.
    void pushClip(const Rect& worldRect) { pushClip(worldRect, 0); }
    void pushClip(const Rect& worldRect, float globalZ);
    void popClip() { popClip(0); }
    void popClip(float globalZ);

    // Draws go into `target` (a render-target texture, one world unit per
    // texel, origin at its bottom left) until the matching pop. A clear
    // colour, when given, clears the target first.
    void pushRenderTarget(Texture2D* target, const Color4F* clear, float globalZ = 0);
    void popRenderTarget(float globalZ = 0);

    // Indexed triangles; texture null draws solid colour.
    void drawTriangles(float globalZ, Texture2D* texture, BlendFunc blend, const Vertex* vertices,
                       size_t vertexCount, const uint16_t* indices, size_t indexCount);
    // Quad corners in the order bottom-left, bottom-right, top-left, top-right.
    void drawQuad(float globalZ, Texture2D* texture, BlendFunc blend, const Vertex quad[4]);

    // Submits everything queued so far (used by render textures outside a frame).
    void flush();

    // Reads a render target back into its texture's CPU pixels.
    virtual bool readTargetPixels(Texture2D& target) { return false; }

    // Counters of the last submitted frame (or flush, outside frames).
    const Stats& getLastStats() const { return lastStats_; }

protected:
    // Backend hooks, called in submission order.
    virtual void submitBeginFrame(const Color4F& clear) = 0;
    virtual void submitEndFrame() = 0;
    virtual void submitTriangles(Texture2D* texture, BlendFunc blend, const Vertex* vertices, size_t vertexCount,
                                 const int* indices, size_t indexCount) = 0;
    // The effective clip in world coordinates of the current target, or none.
    virtual void submitClip(const Rect* worldRect) = 0;
    // Switches drawing to a target texture, or back to the screen (null).
    virtual void submitTarget(Texture2D* target, const Color4F* clear) = 0;

private:
    enum class Kind : uint8_t { Triangles, PushClip, PopClip, PushTarget, PopTarget };
    struct Command {
        Kind kind = Kind::Triangles;
        BlendFunc blend = BlendFunc::NonPremultiplied;
        bool hasClear = false;
        float globalZ = 0;
        Texture2D* texture = nullptr;  // triangles: the texture; targets: the target
        Rect rect;
        Color4F clear;
        uint32_t firstVertex = 0, vertexCount = 0;
        uint32_t firstIndex = 0, indexCount = 0;
    };
    struct ClipState {
        bool on = false;
        Rect rect;
    };
    void applyClip(const std::vector<ClipState>& clips);

    bool inFrame_ = false;
    std::vector<Command> commands_;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    // Reused between submissions to avoid allocations.
    std::vector<Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    std::vector<uint32_t> order_;
    Stats lastStats_;
};

}  // namespace eng
