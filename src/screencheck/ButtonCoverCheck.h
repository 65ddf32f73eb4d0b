#pragma once
// ButtonCoverCheck: a button that a frame drawn after it (another button, a
// panel, a frame picture: see TextFitCheck) covers by more than the slack
// on both axes, as a menu opened over the wave icons does. What lies on
// the scrolled map or field, or in a clipped list, is left out; so is a
// frame the button holds or sits in.
//   /GameScene/gamelayer/interface/waveicon/icon  button 90x90 is covered by /GameScene/.../menucreatetower/content/menu/arrow drawn over it
#include "screencheck/ScreenCheck.h"

class ButtonCoverCheck : public ScreenCheck {
public:
    void check(const ScreenNodes& nodes, std::vector<ScreenFinding>& findings) const override;
};
