/*
 * Places rectangles in a bin by keeping a list of free rectangles, each as large as the space
 * allows, so they may overlap one another. insert picks the tightest one, split cuts the used area
 * out of every free rectangle it touches, and prune drops those that lie within others. packAll
 * runs this on bins of growing size, with a new packer for each, until one holds everything.
 */
#include "content/RectPacker.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <numeric>

namespace content {

namespace {

// Equal rectangles contain each other, which is why prune needs a rule for ties.
bool contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The comparisons are strict, so rectangles that merely share an edge, such as x 0 to 10 and x 10
// to 20, don't intersect and split leaves them whole.
bool intersects(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

int nextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

}  // namespace

// Each placed rectangle reserves its own size plus `padding` to its right
// and below; the free area starts `padding` in from the top left and ends
// at the bin's edge, so the last column still keeps `padding` to the edge
// through its own reserve.
RectPacker::RectPacker(int binWidth, int binHeight, int padding) : padding_(std::max(0, padding)) {
    PixelRect all{padding_, padding_, binWidth - padding_, binHeight - padding_};
    if (!all.empty()) free_.push_back(all);
}

std::optional<PixelRect> RectPacker::insert(int w, int h) {
    // An empty size succeeds without using any space, so an empty picture can't make a whole
    // packing fail.
    if (w <= 0 || h <= 0) return PixelRect{0, 0, 0, 0};
    int rw = w + padding_, rh = h + padding_;
    int bestShort = INT_MAX, bestLong = INT_MAX;
    std::optional<PixelRect> best;
    for (const PixelRect& f : free_) {
        if (f.w < rw || f.h < rh) continue;
        // The fit is judged by the smaller leftover, then by the larger. A reserve of 10 x 10 in a
        // free 12 x 30 leaves 2 and 20, and beats a free 15 x 15, which leaves 5 and 5. On a full
        // tie the earlier free rectangle stays.
        int leftW = f.w - rw, leftH = f.h - rh;
        int shortSide = std::min(leftW, leftH), longSide = std::max(leftW, leftH);
        if (shortSide < bestShort || (shortSide == bestShort && longSide < bestLong)) {
            bestShort = shortSide;
            bestLong = longSide;
            best = PixelRect{f.x, f.y, rw, rh};
        }
    }
    if (!best) return std::nullopt;
    split(*best);
    prune();
    // The caller gets the size asked for; the padding in the reserve stays hidden, but is taken
    // from the free space.
    return PixelRect{best->x, best->y, w, h};
}

// Up to four strips remain around the used area, each running the full length of the free
// rectangle, so they overlap at the corners. Using 30 x 20 at the top left of a free 100 x 100
// leaves 70 x 100 on the right and 100 x 80 below. Since every intersecting free rectangle is cut,
// no later insert can reach into the used area.
void RectPacker::split(const PixelRect& used) {
    std::vector<PixelRect> next;
    for (const PixelRect& f : free_) {
        if (!intersects(f, used)) {
            next.push_back(f);
            continue;
        }
        if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
        if (used.x + used.w < f.x + f.w) next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
        if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
        if (used.y + used.h < f.y + f.h) next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
    }
    free_ = std::move(next);
}

// A rectangle inside another offers no place the larger one lacks. Without this step the strips
// from split would pile up and slow down each insert.
void RectPacker::prune() {
    std::vector<PixelRect> kept;
    for (size_t i = 0; i < free_.size(); ++i) {
        bool inside = false;
        for (size_t j = 0; j < free_.size() && !inside; ++j) {
            if (i == j) continue;
            // Of two equal rectangles keep the first one.
            inside = contains(free_[j], free_[i]) && (!(free_[j] == free_[i]) || j < i);
        }
        if (!inside) kept.push_back(free_[i]);
    }
    free_ = std::move(kept);
}

std::vector<PixelRect> RectPacker::packAll(const std::vector<PackSize>& sizes, int padding, int maxSide,
                                           bool powerOfTwo, int& binWidth, int& binHeight) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Indices are sorted instead of sizes, so that results can be stored in the caller's order.
    // Long sides go first, as they are the hardest to place once the space is broken up; equal
    // ones go by area.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        int ma = std::max(sizes[a].w, sizes[a].h), mb = std::max(sizes[b].w, sizes[b].h);
        if (ma != mb) return ma > mb;
        return sizes[a].w * sizes[a].h > sizes[b].w * sizes[b].h;
    });

    long area = 0;
    int widest = 1, tallest = 1;
    for (const PackSize& s : sizes) {
        // The sum of all reserves is a lower bound for the bin's area, and lets hopeless bins be
        // skipped without a try. Likewise no bin can be narrower than the widest rectangle with
        // padding on both sides.
        area += long(s.w + padding) * (s.h + padding);
        widest = std::max(widest, s.w + 2 * padding);
        tallest = std::max(tallest, s.h + 2 * padding);
    }

    // Stops at the first rectangle that finds no place. out is refilled at each call, so nothing
    // of a failed try is left in it.
    auto tryBin = [&](int w, int h, std::vector<PixelRect>& out) {
        RectPacker packer(w, h, padding);
        out.assign(sizes.size(), PixelRect{});
        for (size_t i : order) {
            auto r = packer.insert(sizes[i].w, sizes[i].h);
            if (!r) return false;
            out[i] = *r;
        }
        return true;
    };
    std::vector<PixelRect> out;

    if (powerOfTwo) {
        // Every power-of-two bin that could hold the area, smallest first
        // (squarer first among equals).
        struct Bin { int w, h; };
        std::vector<Bin> bins;
        for (int w = nextPowerOfTwo(widest); w <= maxSide; w *= 2)
            for (int h = nextPowerOfTwo(tallest); h <= maxSide; h *= 2)
                if (long(w) * h >= area) bins.push_back({w, h});
        std::stable_sort(bins.begin(), bins.end(), [](const Bin& a, const Bin& b) {
            long aa = long(a.w) * a.h, ab = long(b.w) * b.h;
            if (aa != ab) return aa < ab;
            return std::abs(a.w - a.h) < std::abs(b.w - b.h);
        });
        for (const Bin& b : bins) {
            if (tryBin(b.w, b.h, out)) {
                binWidth = b.w;
                binHeight = b.h;
                return out;
            }
        }
    } else {
        // Grow the shorter side a little at a time.
        int w = widest, h = tallest;
        while (long(w) * h < area) (w <= h ? w : h) += std::max(16, std::min(w, h) / 8);
        while (w <= maxSide && h <= maxSide) {
            if (tryBin(w, h, out)) {
                binWidth = w;
                binHeight = h;
                return out;
            }
            int& grow = w <= h ? w : h;
            // The shorter side grows by an eighth, at least 16 pixels: 200 x 300 becomes 225 x
            // 300. This keeps the bin near square without trying every size.
            grow += std::max(16, grow / 8);
        }
    }
    // The zero bin size marks failure. An empty result alone doesn't, because an empty list of
    // sizes gives one as well.
    binWidth = binHeight = 0;
    return {};
}

}  // namespace content
