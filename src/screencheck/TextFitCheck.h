#pragma once
// TextFitCheck: a text that does not fit the box it sits in, or is wider
// or taller than the screen; and a text the label had to cut (lines its
// fixed box dropped).
//
// The box a text sits in is the nearest frame around it. Frames are
// buttons (menu items), panels (nine pieces) and sprites whose picture is
// a frame by its name (a button, plate, ribbon, panel, card, cell, slot,
// bubble, badge or frame picture). A frame picture's box is its drawn part
// (the picture less its transparent border), and a ribbon's its band
// between the folded tails, the middle 70 % of its width. Going up from the text, each level
// first looks at the siblings drawn beneath it (earlier, at the same or a
// lower z), where a title sits on its ribbon, then at the parent itself,
// where a caption sits on its button; the first frame whose box holds the
// centre of the text is its box, the smallest when several siblings do.
// A text with no frame around it is held only to the screen.
//
// A text is out of its box when it is wider or taller than the box, or
// runs past its left or right side (a text growing along its line). Past
// the top or bottom side it is not: its centre is inside, so it sits on
// the rim, as a price tag on the lower edge of a button does.
//
// A label that shrinks its text to a stretch or a fixed box is measured
// as drawn, after shrinking, so it only fails when the shrunk text still
// does not fit.
//   /ShopGear/frame/title  text 612x40 wider than its box ribbon 540x80
#include <string>

#include "screencheck/ScreenCheck.h"

class TextFitCheck : public ScreenCheck {
public:
    void check(const ScreenNodes& nodes, std::vector<ScreenFinding>& findings) const override;
    // Whether the node is a frame a text can sit in.
    static bool isFrame(const eng::Node& node);
    // The frame around a shown text, or null.
    static const ScreenNodes::Shown* frameOf(const ScreenNodes& nodes, const ScreenNodes::Shown& text);
};
