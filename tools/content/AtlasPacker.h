#pragma once
// AtlasPacker: turns a set of named pictures into one atlas texture and its
// descriptor. Each picture loses its transparent border (trimmed); the
// descriptor keeps the original size and where the trimmed part sat, so a
// sprite made from the frame looks exactly like the picture it came from.
//
// Descriptor written (the format the engine's sprite frame cache reads):
//
//   <atlas texture="images.png">
//     <frame name="gamescene/icon_gold.png" rect="2,2,58,58" offset="-1,1" original="64,64"/>
//   </atlas>
//
// rect: x,y,width,height in texels from the texture's top left; offset:
// the trimmed rectangle's centre relative to the original picture's centre,
// y up; original: the untrimmed size.
#include <string>
#include <vector>

#include "content/Image.h"

namespace content {

struct AtlasInput {
    std::string name;  // frame name, e.g. "gamescene/icon_gold.png"
    Image image;
};

struct AtlasFrame {
    std::string name;
    PixelRect rect;                  // where the trimmed picture lies in the atlas
    PixelRect trimmed;               // the kept part, in the original picture's pixels
    float offsetX = 0, offsetY = 0;  // y up
    int originalW = 0, originalH = 0;
};

struct AtlasOptions {
    int padding = 2;      // texels between frames and to the edges
    // Edge texels copied this far out into the padding (at most half of
    // it), so a stretched or filtered frame samples its own colour at its
    // border instead of its transparent surroundings.
    int extrude = 1;
    int maxSide = 4096;
    bool powerOfTwo = true;
    bool trim = true;
};

struct Atlas {
    int width = 0, height = 0;
    std::vector<AtlasFrame> frames;  // in input order
    Image texture;
    bool ok() const { return width > 0 && height > 0; }
};

// The offset of a kept rectangle inside a w x h picture, as the descriptor
// writes it.
void trimOffset(const PixelRect& kept, int w, int h, float& offsetX, float& offsetY);

// Empty atlas (ok() false) when the pictures do not fit maxSide.
Atlas packAtlas(const std::vector<AtlasInput>& inputs, const AtlasOptions& options);

// The descriptor text; texturePath is written as given (relative to the
// descriptor's folder).
std::string atlasDescriptor(const Atlas& atlas, const std::string& texturePath);

}  // namespace content
