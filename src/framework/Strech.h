#pragma once
// Strech: how a node is fitted to a size by scaling, as written in the
// "strech" attribute of layouts; labels keep one and re-apply it after each
// text change.
//
// Text form: "size:mode" or "size:mode[limits]".
//   mode   min  uniform scale, the smaller of the width and height ratios
//          max  uniform scale, the larger ratio (covers the size)
//          x    scale x to the width, keep the y scale
//          y    scale y to the height, keep the x scale
//          xy   both ratios independently
//   limits a parameter list with maxx, maxy, minx, miny ("max" and "min" set
//          both axes); each scale is capped by its maximum, then raised to
//          its minimum.
//   "200x50:min"                -> fit inside 200 x 50
//   "frame:1x1:max[max:2]"      -> cover the screen, at most twice the size
//   "400x72:min[max:1]"         -> a text shrinks to fit 400 x 72 and never
//                                  grows: any wording in any language stays
//                                  inside its box (a title on a ribbon)
#include <string>

#include "engine/Geometry.h"

namespace eng {
class Node;
}

struct Strech {
    enum Mode { kMin = 0, kMax = 1, kX = 2, kY = 3, kXY = 4, kNone = 5 };

    int mode = kNone;
    eng::Size size;
    float maxScaleX = -1;  // -1: no limit
    float maxScaleY = -1;
    float minScaleX = -1;
    float minScaleY = -1;

    bool empty() const { return mode == kNone; }
};

// Parses the text form; an unknown mode gives an empty stretch.
Strech strToStrech(const std::string& text);

// Scales the node so its content size fits the stretch. Nodes with a zero
// content width or height and empty stretches are left alone. The y scale
// takes the sign of the node's previous x scale.
void strechNode(eng::Node* node, const Strech& strech);
