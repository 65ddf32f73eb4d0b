#pragma once
// Font: what a label measures and draws text with. A TrueType face at one
// size and a bitmap font are the two kinds; both are shared between labels.
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/TextLayout.h"

namespace eng {

class TextCanvas;

class Font : public Ref, public GlyphMetrics {
public:
    // Draws laid-out lines at scale 1 into a canvas the size of the layout
    // box, glyph colours multiplied by `color`.
    virtual void render(const TextLayoutResult& layout, Color4B color, TextCanvas& canvas) const = 0;
    // How far the baseline lies below a line's top, in font units.
    virtual float baseline() const = 0;
};

}  // namespace eng
