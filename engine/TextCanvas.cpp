/*
 * Composites tinted RGBA images over a pixel buffer in memory. Each image is cut to the canvas
 * before the loops, so they need no bounds checks.
 */
#include "engine/TextCanvas.h"

#include <algorithm>

namespace eng {

// Negative sizes become 0. The buffer size uses the clamped members, which therefore must stay
// declared before pixels_.
TextCanvas::TextCanvas(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(size_t(width_) * size_t(height_) * 4, 0) {}

void TextCanvas::blend(int x, int y, const uint8_t* rgba, int w, int h, int pitch, Color4B tint) {
    if (!rgba) return;
    // With x = -3 and w = 10 on a wide canvas, columns 0 to 6 are drawn, starting 3 pixels into
    // each source row.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    for (int py = y0; py < y1; ++py) {
        const uint8_t* src = rgba + size_t(py - y) * size_t(pitch) + size_t(x0 - x) * 4;
        uint8_t* dst = pixels_.data() + (size_t(py) * size_t(width_) + size_t(x0)) * 4;
        for (int px = x0; px < x1; ++px, src += 4, dst += 4) {
            float sa = src[3] * tint.a / (255.0f * 255.0f);
            // Also keeps oa above zero, which channel divides by.
            if (sa <= 0) continue;
            float sr = src[0] * tint.r / 255.0f, sg = src[1] * tint.g / 255.0f, sb = src[2] * tint.b / 255.0f;
            float da = dst[3] / 255.0f;
            // Source over destination, both with straight alpha.
            float oa = sa + da * (1 - sa);
            auto channel = [&](float s, uint8_t d) {
                return uint8_t(std::clamp((s * sa + d * da * (1 - sa)) / oa, 0.0f, 255.0f) + 0.5f);
            };
            dst[0] = channel(sr, dst[0]);
            dst[1] = channel(sg, dst[1]);
            dst[2] = channel(sb, dst[2]);
            dst[3] = uint8_t(std::clamp(oa * 255.0f + 0.5f, 0.0f, 255.0f));
        }
    }
}

}  // namespace eng
