/*
 * Shows part of a sprite, as a bar or a pie slice, by building triangles over the sprite's quad.
 * The setters only store values; rebuild() regenerates the geometry whenever vertices are
 * requested or the node draws. Both shapes are worked out in a unit square with 0,0 at the bottom
 * left, and vertexAt() turns its points into positions and texture coordinates. draw() then
 * applies the transform and colour.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>
#include <cmath>

namespace eng {

IntrusivePtr<ProgressTimer> ProgressTimer::create(Sprite* sprite) {
    auto p = make<ProgressTimer>();
    p->setAnchorPoint(Vec2(0.5f, 0.5f));
    p->setSprite(sprite);
    return p;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    // The size is taken once, here; a later change of the sprite's size does not reach this node
    // until setSprite() is called again.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setType(Type t) {
    type_ = t;
}

void ProgressTimer::setPercentage(float p) {
    // Both builders rely on this range: above 100 the bar would outgrow the unit square and the
    // sweep would pass a full turn.
    percentage_ = std::clamp(p, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& m) {
    midpoint_ = Vec2(std::clamp(m.x, 0.0f, 1.0f), std::clamp(m.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Vec2& r) {
    barChangeRate_ = Vec2(std::clamp(r.x, 0.0f, 1.0f), std::clamp(r.y, 0.0f, 1.0f));
}

void ProgressTimer::setReverseDirection(bool v) {
    reverse_ = v;
}

// Needs a sprite; rebuild() returns before reaching the builders when there is none.
Vertex ProgressTimer::vertexAt(Vec2 a) const {
    const Vertex* q = sprite_->getLocalQuad();  // bl, br, tl, tr
    Vec2 pos(q[0].pos.x + (q[1].pos.x - q[0].pos.x) * a.x, q[0].pos.y + (q[2].pos.y - q[0].pos.y) * a.y);
    Vec2 uv(q[0].uv.x + (q[1].uv.x - q[0].uv.x) * a.x, q[0].uv.y + (q[2].uv.y - q[0].uv.y) * a.y);
    return Vertex{pos, {}, uv};
}

// The reference is to a member that the next call or draw refills, so copy it to keep the values.
const std::vector<Vertex>& ProgressTimer::getLocalVertices() {
    rebuild();
    return vertices_;
}

void ProgressTimer::rebuild() {
    // Cheap enough to redo every time; the sprite's frame may have changed.
    vertices_.clear();
    indices_.clear();
    if (!sprite_ || percentage_ <= 0) return;
    if (type_ == Type::Bar) buildBar();
    else buildRadial();
}

// With 25 percent, midpoint (0, 0.5) and change rate (1, 0), half is (0.125, 0.5). The x range
// -0.125 to 0.125 is then shifted to 0 to 0.25, a quarter growing from the left.
void ProgressTimer::buildBar() {
    float alpha = percentage_ / 100;
    Vec2 mid = midpoint_;
    if (reverse_) {
        if (barChangeRate_.x > 0) mid.x = 1 - mid.x;
        if (barChangeRate_.y > 0) mid.y = 1 - mid.y;
    }
    // Half extent per axis: 1/2 where the axis does not change, alpha/2 where it does.
    Vec2 half((1 - barChangeRate_.x + alpha * barChangeRate_.x) / 2,
              (1 - barChangeRate_.y + alpha * barChangeRate_.y) / 2);
    Vec2 lo = mid - half, hi = mid + half;
    // Shift back inside 0..1 so the bar keeps its length at the edges.
    if (lo.x < 0) { hi.x -= lo.x; lo.x = 0; }
    if (hi.x > 1) { lo.x -= hi.x - 1; hi.x = 1; }
    if (lo.y < 0) { hi.y -= lo.y; lo.y = 0; }
    if (hi.y > 1) { lo.y -= hi.y - 1; hi.y = 1; }
    // The length is at most 1, so only rounding can leave lo below 0 after the shifts.
    lo = Vec2(std::max(lo.x, 0.0f), std::max(lo.y, 0.0f));
    vertices_ = {vertexAt(lo), vertexAt({hi.x, lo.y}), vertexAt({lo.x, hi.y}), vertexAt(hi)};
    indices_ = {0, 1, 2, 2, 1, 3};
}

// Builds a triangle fan around the midpoint whose rim is the start point, the corners passed and
// the end point. At 25 percent from the centre the rim is (0.5, 1), (1, 1), (1, 0.5), giving two
// triangles. Angles are measured in the unit square, so a sprite that is not square stretches
// them.
void ProgressTimer::buildRadial() {
    const float sweep = 2 * kPi * percentage_ / 100;
    const Vec2 m = midpoint_;
    // Angle of a direction measured from straight up, in the sweep's sense, 0..2pi.
    auto angleOf = [&](Vec2 d) {
        float a = std::atan2(d.x, d.y);  // clockwise from up
        if (a < 0) a += 2 * kPi;
        // Straight up must stay 0 when reversed, not become a full turn.
        if (reverse_ && a > 0) a = 2 * kPi - a;
        return a;
    };
    // Where a ray from the midpoint at sweep angle a leaves the unit square.
    auto boundaryAt = [&](float a) {
        float s = reverse_ ? -std::sin(a) : std::sin(a), c = std::cos(a);
        // The nearest edge ahead wins; the small thresholds skip edges the ray runs parallel to,
        // avoiding division by almost zero.
        float t = 1e9f;
        if (s > 1e-6f) t = std::min(t, (1 - m.x) / s);
        if (s < -1e-6f) t = std::min(t, -m.x / s);
        if (c > 1e-6f) t = std::min(t, (1 - m.y) / c);
        if (c < -1e-6f) t = std::min(t, -m.y / c);
        return Vec2(std::clamp(m.x + s * t, 0.0f, 1.0f), std::clamp(m.y + c * t, 0.0f, 1.0f));
    };
    std::vector<std::pair<float, Vec2>> rim;
    rim.push_back({0, boundaryAt(0)});
    for (Vec2 corner : {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)}) {
        Vec2 d = corner - m;
        // A midpoint lying on this corner has no direction to it, and the fan already contains
        // that point.
        if (d.lengthSquared() < 1e-12f) continue;
        float a = angleOf(d);
        if (a > 0 && a < sweep) rim.push_back({a, corner});
    }
    // A reversed sweep meets the corners in the opposite order to the loop. Unsorted, the fan's
    // triangles would overlap.
    std::sort(rim.begin() + 1, rim.end(), [](auto& x, auto& y) { return x.first < y.first; });
    rim.push_back({sweep, boundaryAt(std::min(sweep, 2 * kPi))});
    vertices_.push_back(vertexAt(m));
    for (auto& r : rim) vertices_.push_back(vertexAt(r.second));
    for (uint16_t i = 1; i + 1 < uint16_t(vertices_.size()); ++i) indices_.insert(indices_.end(), {0, i, uint16_t(i + 1)});
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& transform) {
    rebuild();
    if (!sprite_ || indices_.empty()) return;
    // The sprite's own colour and opacity, under this node's displayed ones.
    Color4B base = sprite_->getVertexColor();
    Color3B tint = getDisplayedColor();
    unsigned opacity = getDisplayedOpacity();
    Color4B c{uint8_t(base.r * tint.r / 255), uint8_t(base.g * tint.g / 255), uint8_t(base.b * tint.b / 255),
              uint8_t(base.a * opacity / 255)};
    // Premultiplied blending expects colour already scaled by alpha, so this node's opacity must
    // dim the channels too: 100 at opacity 128 becomes 50.
    if (sprite_->getBlendFunc() == BlendFunc::Premultiplied) {
        c.r = uint8_t(c.r * opacity / 255);
        c.g = uint8_t(c.g * opacity / 255);
        c.b = uint8_t(c.b * opacity / 255);
    }
    // World positions go to a separate buffer so that vertices_ stays in local space for
    // getLocalVertices().
    scratch_.resize(vertices_.size());
    for (size_t i = 0; i < vertices_.size(); ++i)
        scratch_[i] = Vertex{transform.apply(vertices_[i].pos), c, vertices_[i].uv};
    renderer.drawTriangles(getGlobalZOrder(), sprite_->getTexture(), sprite_->getBlendFunc(), scratch_.data(),
                           scratch_.size(), indices_.data(), indices_.size());
}

}  // namespace eng
