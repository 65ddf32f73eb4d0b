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
eng::Vec2 strToPoint(const std::string& text);
// A point read as width x height.
eng::Size strToSize(const std::string& text);
// "origin,size": two points separated by ","; a missing part is (0, 0).
eng::Rect strToRect(const std::string& text);
// Six hexadecimal digits RRGGBB; empty is white. Missing or bad digits read as 0.
eng::Color3B strToColor3B(const std::string& text);

// The design resolution used by the prefixes is read from the director once,
// on the first prefixed point. Tools and tests that change the design size
// afterwards call this so the next point reads it again.
void forgetDesignSizeForPoints();
