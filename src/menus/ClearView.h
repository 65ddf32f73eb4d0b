#pragma once
// ClearView: where to scroll a picture so that the things on it (the map's
// flags) sit clear of the screen's fixed parts (its buttons, the gold bar,
// the quest list). Candidate moves are the smallest steps that take a
// covered box just past a fixed part, alone or one per axis combined; the
// picture's scroll limits clamp each. The one chosen keeps the box that
// matters most (the level to play) on the screen and uncovered, then
// leaves as few boxes on the screen covered as it can (a box the screen's
// edge cuts counts as off it), then moves least.
//
//   eng::Vec2 best = ClearView::bestPosition(scrollPosition, flagBoxes, 0, fixedBoxes, screen,
//                                            [&](eng::Vec2 p) { return scroller.fitPosition(p); });
#include <functional>
#include <vector>

#include "engine/Geometry.h"

class ClearView {
public:
    // Room kept between a box and a fixed part it is moved past.
    static constexpr float kMargin = 8;

    // `boxes` are screen boxes at scroll position `position`; `main` is the
    // index of the one that must stay clear (-1: none). `fit` clamps a
    // position to the scroll limits. Returns `position` when nothing better
    // is found.
    static eng::Vec2 bestPosition(const eng::Vec2& position, const std::vector<eng::Rect>& boxes, int main,
                                  const std::vector<eng::Rect>& fixed, const eng::Rect& screen,
                                  const std::function<eng::Vec2(const eng::Vec2&)>& fit);

    static bool overlaps(const eng::Rect& a, const eng::Rect& b);
};
