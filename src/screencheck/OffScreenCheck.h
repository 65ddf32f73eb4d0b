#pragma once
// OffScreenCheck: a shown picture, button or text that runs past the edge
// of the screen. Left out: what lies on the scrolled map or battle field,
// what sits in a clipping container (its view decides what is seen), and
// a picture that spans the whole screen on the axis it runs out on
// (backgrounds, shades, bars; a panel or a button that large is a window
// too large for the screen and is reported). A node is reported, not the
// nodes it holds.
//   /Tutorial/bubble  box 420x180 at -150,600 runs past the left edge of the screen 1920x1080
//   /ItemShop/frame/panel  box 1560x820 at -60,130 runs past the left and right edges of the screen 1440x1080
#include "screencheck/ScreenCheck.h"

class OffScreenCheck : public ScreenCheck {
public:
    void check(const ScreenNodes& nodes, std::vector<ScreenFinding>& findings) const override;
};
