/*
 * Finds the scroll position that best frees the boxes from the fixed parts by trying a grid of
 * moves. bestPosition() collects horizontal and vertical steps from the overlapping pairs, clamps
 * each combination with fit, scores the result and keeps the lowest score. Boxes are assumed to
 * shift by exactly as much as the position does.
 */
#include "menus/ClearView.h"

#include <algorithm>
#include <cmath>

namespace {

float right(const eng::Rect& r) { return r.origin.x + r.size.width; }
float top(const eng::Rect& r) { return r.origin.y + r.size.height; }

eng::Rect moved(const eng::Rect& r, const eng::Vec2& by) {
    return eng::Rect(r.origin.x + by.x, r.origin.y + by.y, r.size.width, r.size.height);
}

// Shared edges count as inside.
bool within(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.origin.x >= outer.origin.x && inner.origin.y >= outer.origin.y && right(inner) <= right(outer) &&
           top(inner) <= top(outer);
}

struct Score {
    bool mainClear = false;
    int covered = 0;
    float distance = 0;
    // Smaller is better, and the fields are compared strictly in turn: a long move that clears the
    // main box beats a short one that does not.
    bool operator<(const Score& other) const {
        if (mainClear != other.mainClear) return mainClear;
        if (covered != other.covered) return covered < other.covered;
        return distance < other.distance;
    }
};

}  // namespace

bool ClearView::overlaps(const eng::Rect& a, const eng::Rect& b) {
    // Strict comparisons, so boxes that only touch do not overlap.
    return a.origin.x < right(b) && b.origin.x < right(a) && a.origin.y < top(b) && b.origin.y < top(a);
}

eng::Vec2 ClearView::bestPosition(const eng::Vec2& position, const std::vector<eng::Rect>& boxes, int main,
                                  const std::vector<eng::Rect>& fixed, const eng::Rect& screen,
                                  const std::function<eng::Vec2(const eng::Vec2&)>& fit) {
    auto score = [&](const eng::Vec2& by) {
        Score s;
        s.distance = std::fabs(by.x) + std::fabs(by.y);
        // Without a valid main index this is true for every candidate, and the choice falls to the
        // covered count and the distance.
        s.mainClear = main < 0 || size_t(main) >= boxes.size();
        for (size_t i = 0; i < boxes.size(); ++i) {
            const eng::Rect box = moved(boxes[i], by);
            const bool covered =
                std::any_of(fixed.begin(), fixed.end(), [&](const eng::Rect& f) { return overlaps(box, f); });
            // A box the screen's edge cuts is read as beyond it.
            if (covered && within(box, screen)) ++s.covered;
            if (int(i) == main) s.mainClear = !covered && within(box, screen);
        }
        return s;
    };
    // The steps that take a covered box just past a fixed part.
    std::vector<float> dxs{0}, dys{0};
    // A box spanning x 90 to 110 against a fixed part from 100 to 150 gives +68, which starts it
    // at 158, and -18, which ends it at 92. The leading 0 in each list allows moves along one
    // axis. With k overlapping pairs each list has 1 + 2k entries, so 3 pairs mean 49 candidates.
    for (const eng::Rect& box : boxes) {
        for (const eng::Rect& f : fixed) {
            if (!overlaps(box, f)) continue;
            dxs.push_back(right(f) + kMargin - box.origin.x);
            dxs.push_back(f.origin.x - kMargin - right(box));
            dys.push_back(top(f) + kMargin - box.origin.y);
            dys.push_back(f.origin.y - kMargin - top(box));
        }
    }
    eng::Vec2 best = position;
    Score bestScore = score(eng::Vec2(0, 0));
    for (float dx : dxs) {
        for (float dy : dys) {
            const eng::Vec2 candidate = fit(position + eng::Vec2(dx, dy));
            // Scored by the move left after clamping, which may be shorter than the step asked
            // for.
            const Score s = score(candidate - position);
            // On a tie the earlier candidate stays, so the picture does not move without a gain.
            if (s < bestScore) {
                bestScore = s;
                best = candidate;
            }
        }
    }
    return best;
}
