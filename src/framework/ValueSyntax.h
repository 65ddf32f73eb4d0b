#pragma once
// ValueSyntax: the readers of layout values made of several numbers: points,
// sizes, rectangles and colours. Every number may be a random range "a..b"
// (see strToFloat). Callers expand macros first.
//
//   strToPoint("10x-5")                 == (10, -5)
//   strToPoint("frame:0.5x0.5")         == (W/2, H/2) for a W x H design
//   strToPoint("right:-100x0add:0x50")  == (W - 100, 50)
//   strToSize("200x50")                 == 200 x 50
//   strToRect("10x20,300x400")          == origin (10, 20), size 300 x 400
//   strToColor3B("FF8000")              == (255, 128, 0); "" is white
#include <string>

#include "engine/Color.h"
#include "engine/Geometry.h"

// "XxY", split at the first "x"; text without "x" is (0, 0). A leading prefix
// makes the point relative to the design resolution W x H:
//   frame:     (x*W, y*H)        right:     (W+x, y)       top:       (x, H+y)
//   righttop:  (W+x, H+y)        halfbottom:(W/2+x, y)     halftop:   (W/2+x, H+y)
//   lefthalf:  (x, H/2+y)        righthalf: (W+x, H/2+y)
// "A add:B" is the sum of A and the full point B (which may add again).
// The prefixes read the director's design size at each call, so a layout
// built after a resize is built for the new size.
eng::Vec2 strToPoint(const std::string& text);

// Every point form is linear in the design size: fraction x (W, H) + offset.
// Kept by nodes placed with a relative point so they can follow a resize.
//   strToScreenPoint("right:-100x0add:frame:0x0.5") == {fraction (1, 0.5), offset (-100, 0)}
struct ScreenPoint {
    eng::Vec2 fraction;
    eng::Vec2 offset;

    eng::Vec2 at(const eng::Size& design) const {
        return {fraction.x * design.width + offset.x, fraction.y * design.height + offset.y};
    }
    // False for plain points, which stay where they are whatever the size.
    bool followsScreen() const { return fraction != eng::Vec2(); }
};
// The point before the design size is applied; random ranges are drawn here,
// once, so the point keeps its draw through a resize.
ScreenPoint strToScreenPoint(const std::string& text);
// True when a point in the text (a point, a sum's part, either half of a
// rectangle, a stretch's size) is relative to the design size. Reads the
// text only: no random range is drawn.
bool followsScreen(const std::string& text);
// A point read as width x height.
eng::Size strToSize(const std::string& text);
// "origin,size": two points separated by ","; a missing part is (0, 0).
eng::Rect strToRect(const std::string& text);
// Six hexadecimal digits RRGGBB; empty is white. Missing or bad digits read as 0.
eng::Color3B strToColor3B(const std::string& text);
