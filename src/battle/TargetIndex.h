#pragma once
// TargetIndex: buckets over the game area that hold the registry positions
// of a set of units by their aim points, so the target search looks only at
// units near an attacker instead of the whole registry. A query returns a
// superset of the units whose aim point lies in the ellipse, in registry
// order; the caller still makes every test, so the targets found are
// exactly those of a full scan, in the same order.
//
//   index.build(units, area, [](const Unit& u) { return u.getType() == UnitType::creep; });
//   index.query(tower->getPosition(), tower->getRadius(), candidates);
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

class Unit;

// Vertical distances on the battlefield count one and a half times:
// (a.x - b.x)^2 + (1.5 |a.y - b.y|)^2 <= r^2.
bool checkRadiusByEllipse(const eng::Vec2& a, const eng::Vec2& b, float r);
// The point every range test aims at: the position raised by the tower height.
eng::Vec2 aimPoint(const Unit& unit);

class TargetIndex {
public:
    // Cells are kCellSize points wide and high, or larger on a map so big
    // that it would need more than kMaxCells of them along one side.
    static constexpr float kCellSize = 64;
    static constexpr int kMaxCells = 256;
    // The search box's margin against rounding, relative to the size of the
    // query's coordinates and radius.
    static constexpr float kMargin = 1.f / (1 << 20);

    // Files every unit of the registry that `filter` accepts.
    void build(const std::vector<eng::IntrusivePtr<Unit>>& registry, const eng::Size& area,
               const std::function<bool(const Unit&)>& filter);
    // Appends, in ascending order, the registry positions of filed units
    // whose aim point may lie within the ellipse of `radius` around `centre`;
    // unsorted (cell by cell), for a caller that orders them itself.
    enum class Order { ascending, cells };
    void query(const eng::Vec2& centre, float radius, std::vector<uint32_t>& out, Order order = Order::ascending) const;
    // Calls `visit` with the positions `query` would give in ascending
    // order, one by one, until it returns false: a merge of the box's cells
    // (each ascending already), so a caller that wants the first k that
    // qualify pays for what it looks at instead of sorting them all.
    template <class Visit>
    void visitAscending(const eng::Vec2& centre, float radius, Visit&& visit) const;
    size_t size() const { return entries_.size(); }

private:
    // The cell range of a query's box; false when nothing can be found.
    bool box(const eng::Vec2& centre, float radius, int& x0, int& x1, int& y0, int& y1) const;
    int cellX(float x) const;
    int cellY(float y) const;

    int cols_ = 1, rows_ = 1;
    float cellWidth_ = kCellSize, cellHeight_ = kCellSize;
    std::vector<uint32_t> start_;    // per cell, the first entry; one more at the end
    std::vector<uint32_t> entries_;  // registry positions, cell by cell, ascending within a cell
    // Scratch of `build`, kept so that a frame's two builds allocate nothing.
    std::vector<uint32_t> cellOf_, picked_, fill_;
    // Scratch of `visitAscending`: per non-empty cell of the box, the next
    // entry and the end, kept as a heap on the next entry's position.
    struct Cursor {
        uint32_t next, end;
    };
    mutable std::vector<Cursor> cursors_;
};

template <class Visit>
void TargetIndex::visitAscending(const eng::Vec2& centre, float radius, Visit&& visit) const {
    int x0, x1, y0, y1;
    if (!box(centre, radius, x0, x1, y0, y1)) return;
    std::vector<Cursor>& heap = cursors_;
    heap.clear();
    for (int y = y0; y <= y1; ++y) {
        const size_t row = size_t(y) * size_t(cols_);
        for (int x = x0; x <= x1; ++x) {
            const size_t c = row + size_t(x);
            if (start_[c] != start_[c + 1]) heap.push_back({start_[c], start_[c + 1]});
        }
    }
    // Positions are distinct, so the merge's order is total.
    auto later = [this](const Cursor& a, const Cursor& b) { return entries_[a.next] > entries_[b.next]; };
    if (heap.size() == 1) {
        for (uint32_t e = heap[0].next; e < heap[0].end; ++e)
            if (!visit(entries_[e])) return;
        return;
    }
    std::make_heap(heap.begin(), heap.end(), later);
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), later);
        Cursor& top = heap.back();
        if (!visit(entries_[top.next])) return;
        if (++top.next == top.end)
            heap.pop_back();
        else
            std::push_heap(heap.begin(), heap.end(), later);
    }
}
