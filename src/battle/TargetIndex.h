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
    size_t size() const { return entries_.size(); }

private:
    int cellX(float x) const;
    int cellY(float y) const;

    int cols_ = 1, rows_ = 1;
    float cellWidth_ = kCellSize, cellHeight_ = kCellSize;
    std::vector<uint32_t> start_;    // per cell, the first entry; one more at the end
    std::vector<uint32_t> entries_;  // registry positions, cell by cell, ascending within a cell
    // Scratch of `build`, kept so that a frame's two builds allocate nothing.
    std::vector<uint32_t> cellOf_, picked_, fill_;
};
