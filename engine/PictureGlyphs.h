#pragma once
// PictureGlyphs: pictures that stand in for chosen characters in every
// label, whatever its font (a game puts a coin at "@", so "@ 180" reads as
// a coin and a number). A picture glyph is sized to the font's line: it is
// 1.05 times the height from the line's top to its baseline (a picture's
// own margin leaves its shape about as tall as the digits), reaches a
// little below the baseline, keeps its picture's proportions and has a
// little room on each side. It is drawn in its own colours: neither the
// label's text colour nor its node colour tints it, only the node's
// opacity applies.
//
//   FontCache::getInstance().pictureGlyphs().set(U'@', "images/text/coin.png");
//
// A picture whose file cannot be read makes its character show nothing,
// and measure nothing, with one log line.
#include <map>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace eng {

class PictureGlyphs {
public:
    // A picture scaled to one height: straight RGBA rows from the top.
    struct Scaled {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };
    // Where a picture glyph goes on its line, in font units, from the pen
    // and the line's top.
    struct Placement {
        float left = 0, top = 0, advance = 0;
        int height = 0;
    };

    // `file` is read through the file utilities on first use; an empty file
    // name stops the character being a picture.
    void set(char32_t cp, const std::string& file);
    bool has(char32_t cp) const { return entries_.count(cp) != 0; }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    // Where the picture of `cp` goes for a font with this baseline (its
    // ascent above the line's baseline, from the line's top).
    Placement place(char32_t cp, float baseline);
    // The picture of `cp` at `height` pixels; null when it cannot be read.
    const Scaled* scaled(char32_t cp, int height);

    static constexpr float kHeightOfBaseline = 1.05f;
    static constexpr float kSideRoom = 0.08f;  // of the height, on each side

private:
    struct Entry {
        std::string file;
        bool loaded = false;
        Scaled source;
        std::map<int, Scaled> sizes;
    };
    Entry* load(char32_t cp);

    std::map<char32_t, Entry> entries_;
};

}  // namespace eng
