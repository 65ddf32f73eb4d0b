// ClearView: the scroll that brings the map's flags out from under the
// screen's fixed parts, within the scroll limits, never losing the flag to
// play.
#include <gtest/gtest.h>

#include <algorithm>

#include "menus/ClearView.h"

namespace {

using eng::Rect;
using eng::Vec2;

const Rect kScreen(0, 0, 1000, 600);
const Rect kTopBar(300, 520, 400, 80);

// Scroll limits of a picture twice the screen, as the map's scroller has.
Vec2 fit(const Vec2& p) { return Vec2(std::clamp(p.x, -1000.0f, 0.0f), std::clamp(p.y, -600.0f, 0.0f)); }

TEST(ClearView, MovesTheLeastThatUncoversTheFlagsWithinTheLimits) {
    struct Case {
        const char* what;
        Vec2 start;
        std::vector<Rect> flags;
        int main;
        Vec2 expected;
    };
    const float m = ClearView::kMargin;
    const Case cases[] = {
        {"nothing covered stays", Vec2(-10, -10), {Rect(100, 100, 50, 60)}, 0, Vec2(-10, -10)},
        // Down past the bar's bottom edge; up is beyond the limit at y 0.
        {"a flag under the top bar", Vec2(0, 0), {Rect(400, 500, 50, 60), Rect(100, 100, 50, 60)}, 1,
         Vec2(0, 520 - m - 560)},
        // Moving down would take the flag to play off the bottom: the
        // covered flag goes left of the bar instead.
        {"the flag to play stays on the screen", Vec2(0, 0), {Rect(320, 500, 50, 60), Rect(600, 10, 50, 60)}, 1,
         Vec2(300 - m - 370, 0)},
        // Every move that clears it is past a limit or loses the flag to
        // play off an edge: the view stays.
        {"no room to move", Vec2(0, 0), {Rect(400, 500, 50, 60), Rect(100, 5, 50, 60)}, 1, Vec2(0, 0)},
    };
    for (const Case& c : cases) {
        const std::vector<Rect> fixed{kTopBar, Rect(880, 500, 120, 100)};
        const Vec2 got = ClearView::bestPosition(c.start, c.flags, c.main, fixed, kScreen, fit);
        EXPECT_NEAR(got.x, c.expected.x, 0.01f) << c.what;
        EXPECT_NEAR(got.y, c.expected.y, 0.01f) << c.what;
    }
}

}  // namespace
