#pragma once
// RectPacker: places rectangles into one bin without overlap (the
// "maximal rectangles" method with best-short-side fit). Every rectangle is
// kept `padding` pixels away from the others and from the bin's edges, so
// linear sampling of one picture never reads its neighbour's texels.
#include <optional>
#include <vector>

#include "content/Image.h"

namespace content {

struct PackSize {
    int w = 0, h = 0;
};

class RectPacker {
public:
    RectPacker(int binWidth, int binHeight, int padding);

    // Where a w x h rectangle went, or nothing when it does not fit.
    std::optional<PixelRect> insert(int w, int h);

    // Packs all sizes, biggest first, into the smallest bin that holds them
    // (power-of-two sides when asked, never above maxSide). The result
    // holds one rectangle per size, in the order given; empty when they do
    // not fit. binWidth and binHeight receive the bin's size.
    static std::vector<PixelRect> packAll(const std::vector<PackSize>& sizes, int padding, int maxSide,
                                          bool powerOfTwo, int& binWidth, int& binHeight);

private:
    void split(const PixelRect& used);
    void prune();

    int padding_;
    std::vector<PixelRect> free_;  // free space, already shrunk by the edge padding
};

}  // namespace content
