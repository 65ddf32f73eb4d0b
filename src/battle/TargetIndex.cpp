#include "battle/TargetIndex.h"

#include <algorithm>
#include <cmath>

#include "battle/Unit.h"

bool checkRadiusByEllipse(const eng::Vec2& a, const eng::Vec2& b, float r) {
    const float dx = a.x - b.x;
    const float dy = 1.5f * std::fabs(a.y - b.y);
    return dx * dx + dy * dy <= r * r;
}

eng::Vec2 aimPoint(const Unit& unit) { return unit.getPosition() + eng::Vec2(0, unit.getTowerHeight()); }

namespace {

// The cells along one side of the map: their number and size. A side that
// is not a positive finite length gets one cell.
void layoutSide(float length, int& count, float& size) {
    count = 1;
    size = TargetIndex::kCellSize;
    if (!(length > 0) || !std::isfinite(length)) return;
    size = std::max(TargetIndex::kCellSize, length / float(TargetIndex::kMaxCells));
    count = int(std::clamp(std::ceil(length / size), 1.f, float(TargetIndex::kMaxCells)));
}

// The cell of a coordinate; points off the map go to the border cells, so a
// query's cell range holds every cell its box can touch.
int cellIndex(float v, float size, int count) {
    const float c = std::floor(v / size);
    if (!(c >= 0)) return 0;
    return c >= float(count) ? count - 1 : int(c);
}

}  // namespace

int TargetIndex::cellX(float x) const { return cellIndex(x, cellWidth_, cols_); }
int TargetIndex::cellY(float y) const { return cellIndex(y, cellHeight_, rows_); }

void TargetIndex::build(const std::vector<eng::IntrusivePtr<Unit>>& registry, const eng::Size& area,
                        const std::function<bool(const Unit&)>& filter) {
    layoutSide(area.width, cols_, cellWidth_);
    layoutSide(area.height, rows_, cellHeight_);
    const size_t cells = size_t(cols_) * size_t(rows_);
    cellOf_.clear();
    picked_.clear();
    start_.assign(cells + 1, 0);
    for (uint32_t i = 0; i < registry.size(); ++i) {
        const Unit& unit = *registry[i];
        if (!filter(unit)) continue;
        eng::Vec2 p = aimPoint(unit);
        uint32_t cell = uint32_t(cellY(p.y)) * uint32_t(cols_) + uint32_t(cellX(p.x));
        picked_.push_back(i);
        cellOf_.push_back(cell);
        ++start_[cell + 1];
    }
    for (size_t c = 0; c < cells; ++c) start_[c + 1] += start_[c];
    entries_.resize(picked_.size());
    fill_.assign(start_.begin(), start_.end() - 1);
    for (size_t k = 0; k < picked_.size(); ++k) entries_[fill_[cellOf_[k]]++] = picked_[k];
}

bool TargetIndex::box(const eng::Vec2& centre, float radius, int& x0, int& x1, int& y0, int& y1) const {
    // The ellipse test squares the radius, so its sign does not matter.
    radius = std::fabs(radius);
    if (entries_.empty() || std::isnan(radius)) return false;
    // The ellipse's bounding box, widened against rounding: in floats the
    // test passes a little outside the exact ellipse, and the box's own
    // edges round, both by some units in the last place of the coordinates
    // and the radius. A margin of 2^-20 of their size (16 such units) and
    // at least a point covers that at every magnitude.
    const float margin = (std::fabs(centre.x) + std::fabs(centre.y) + radius) * kMargin + 1;
    const float rx = radius + margin, ry = radius / 1.5f + margin;
    const float left = centre.x - rx, right = centre.x + rx, bottom = centre.y - ry, top = centre.y + ry;
    // An edge that is not a number (infinity minus infinity) opens the box
    // on its side: a low edge goes to the first cell anyway, a high one to
    // the last.
    x0 = cellX(left);
    x1 = std::isnan(right) ? cols_ - 1 : cellX(right);
    y0 = cellY(bottom);
    y1 = std::isnan(top) ? rows_ - 1 : cellY(top);
    return true;
}

void TargetIndex::query(const eng::Vec2& centre, float radius, std::vector<uint32_t>& out, Order order) const {
    int x0, x1, y0, y1;
    if (!box(centre, radius, x0, x1, y0, y1)) return;
    const size_t first = out.size();
    for (int y = y0; y <= y1; ++y) {
        const size_t row = size_t(y) * size_t(cols_);
        // Cells of one row are contiguous in the entry list.
        out.insert(out.end(), entries_.begin() + start_[row + size_t(x0)], entries_.begin() + start_[row + size_t(x1) + 1]);
    }
    if (order == Order::ascending) std::sort(out.begin() + long(first), out.end());
}
