#pragma once
// TextCanvas: the RGBA buffer a label's text is drawn into before it
// becomes a texture. Glyph images are composited over it with a tint.
#include <cstdint>
#include <vector>

#include "engine/Color.h"

namespace eng {

class TextCanvas {
public:
    TextCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t> takePixels() { return std::move(pixels_); }

    // Draws a straight-alpha RGBA image (rows `pitch` bytes apart) with its
    // top left at (x, y), each pixel multiplied by `tint`. Parts outside
    // the canvas are cut.
    void blend(int x, int y, const uint8_t* rgba, int w, int h, int pitch, Color4B tint);

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
};

}  // namespace eng
