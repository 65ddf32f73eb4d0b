#pragma once
// TextLayout: turns a string into positioned lines for a label. It breaks
// lines (explicit "\n", word wrap at spaces, characters of a word that is
// longer than a line), aligns them in a box and applies the overflow mode.
// It only needs glyph advances, so it runs headless and with fake fonts.
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace eng {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// What happens when text is larger than the label's dimensions.
enum class Overflow {
    None,          // nothing: lines may run past the box
    Clamp,         // lines that do not fit the height are cut
    Shrink,        // the font scale drops until the text fits
    ResizeHeight,  // the height grows (or shrinks) to the text
};

// Glyph measures in font units (unscaled pixels).
class GlyphMetrics {
public:
    virtual ~GlyphMetrics() = default;
    virtual float advance(char32_t cp) const = 0;
    virtual float kerning(char32_t left, char32_t right) const { return 0; }
    virtual float lineHeight() const = 0;
};

struct TextLayoutParams {
    float maxLineWidth = 0;  // 0: no limit (the dimension width wins when set)
    Size dimensions;         // a 0 side follows the text
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
    Overflow overflow = Overflow::None;
    float minShrinkScale = 0.05f;
};

// One line: its code points and the pen position of each, in box units
// with the origin at the box's top left and y going down.
struct LaidLine {
    std::u32string text;
    std::vector<float> penX;  // absolute x of each glyph's pen
    float x = 0;              // where the line starts
    float y = 0;              // top of the line
    float width = 0;
};

struct TextLayoutResult {
    std::vector<LaidLine> lines;
    float lineHeight = 0;
    // The box the lines are placed in, in font units; the label shows it
    // scaled by `scale`, so its content size is box * scale.
    Size box;
    float scale = 1;
    Size contentSize;
    // The unclipped text size in font units (longest line, all lines).
    Size textSize;
    bool clipped = false;  // clamp removed lines
};

class TextLayout {
public:
    static TextLayoutResult layout(const std::u32string& text, const GlyphMetrics& metrics,
                                   const TextLayoutParams& params);

    // Lines of `text` no wider than maxWidth (0: unlimited), positioned at
    // x = 0 and y = 0. `brokeWord` tells whether a word had to be split.
    static std::vector<LaidLine> breakLines(const std::u32string& text, const GlyphMetrics& metrics,
                                            float maxWidth, bool* brokeWord = nullptr);
};

}  // namespace eng
