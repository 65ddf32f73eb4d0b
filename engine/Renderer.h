#pragma once
// Renderer: what nodes draw through. Backends implement it (an SDL2 window,
// an offscreen target); the headless runtime runs without one.
#include "engine/Color.h"
#include "engine/Geometry.h"

namespace eng {

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(const Color4F& clear) = 0;
    virtual void endFrame() = 0;
    // Clipping rectangles in world (design) coordinates; nested ones intersect.
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;
};

}  // namespace eng
