/*
 * Turns shape calls into coloured triangles that stay in the node's own space until cleared.
 * Outlines go through thickLine() as one quad per edge, while filled shapes go through
 * drawPolygon() as a triangle fan; both append to vertices_ and indices_. draw() leaves those
 * lists untouched and builds a transformed, tinted copy in scratch_ for the renderer.
 */
#include "engine/DrawNode.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
constexpr unsigned kDotSegments = 24;
}  // namespace

IntrusivePtr<DrawNode> DrawNode::create() { return make<DrawNode>(); }

uint16_t DrawNode::addVertex(const Vec2& p, const Color4F& c) {
    vertices_.push_back(Vertex{p, {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}, {}});
    // Indices are 16 bits wide, so callers check roomFor() for the whole shape first; otherwise
    // the index would wrap round to an earlier vertex.
    return uint16_t(vertices_.size() - 1);
}

void DrawNode::thickLine(const Vec2& a, const Vec2& b, float width, const Color4F& color) {
    Vec2 d = (b - a).normalized();
    // A line without length has no direction to widen along, so it draws nothing. A line that no
    // longer fits is dropped whole.
    if (d == Vec2() || width <= 0 || !roomFor(4)) return;
    // The normal is half the width long: from (0, 0) to (10, 0) with width 2 it is (0, 1), which
    // puts the corners at y = -1 and y = 1.
    Vec2 n = Vec2(-d.y, d.x) * (width / 2);
    uint16_t i0 = addVertex(a - n, color), i1 = addVertex(a + n, color);
    uint16_t i2 = addVertex(b - n, color), i3 = addVertex(b + n, color);
    indices_.insert(indices_.end(), {i0, i2, i1, i1, i2, i3});
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    thickLine(from, to, lineWidth_, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    // The discs at both ends have the same radius as half this width, so their edges meet the
    // line's sides.
    thickLine(from, to, radius * 2, color);
    drawSolidCircle(from, radius, kDotSegments, color);
    drawSolidCircle(to, radius, kDotSegments, color);
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    if (points.size() < 3) return;
    if (fill.a > 0 && roomFor(points.size())) {
        uint16_t first = addVertex(points[0], fill);
        for (size_t i = 1; i < points.size(); ++i) addVertex(points[i], fill);
        // The fan shares the first point: five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
        for (size_t i = 1; i + 1 < points.size(); ++i)
            indices_.insert(indices_.end(), {first, uint16_t(first + i), uint16_t(first + i + 1)});
    }
    // Added after the fill so that it lies on top. The modulo joins the last point to the first.
    if (borderWidth > 0 && border.a > 0)
        for (size_t i = 0; i < points.size(); ++i)
            thickLine(points[i], points[(i + 1) % points.size()], borderWidth, border);
}

void DrawNode::drawPoly(const std::vector<Vec2>& points, bool closed, const Color4F& color) {
    if (points.size() < 2) return;
    for (size_t i = 0; i + 1 < points.size(); ++i) thickLine(points[i], points[i + 1], lineWidth_, color);
    // With two points the closing edge would only repeat the first one.
    if (closed && points.size() > 2) thickLine(points.back(), points.front(), lineWidth_, color);
}

void DrawNode::drawRect(const Vec2& o, const Vec2& d, const Color4F& color) {
    // The two corners are opposite ones, and the other two are made by mixing their coordinates.
    drawPoly({o, {d.x, o.y}, d, {o.x, d.y}}, true, color);
}

void DrawNode::drawSolidRect(const Vec2& o, const Vec2& d, const Color4F& color) {
    drawPolygon({o, {d.x, o.y}, d, {o.x, d.y}}, color, 0, {});
}

void DrawNode::drawDot(const Vec2& pos, float radius, const Color4F& color) {
    drawSolidCircle(pos, radius, kDotSegments, color);
}

void DrawNode::drawSolidCircle(const Vec2& c, float radius, unsigned segments, const Color4F& color) {
    if (radius <= 0 || segments < 3) return;
    std::vector<Vec2> pts(segments);
    for (unsigned i = 0; i < segments; ++i) {
        float a = 2 * kPi * float(i) / float(segments);
        pts[i] = c + Vec2(std::cos(a), std::sin(a)) * radius;
    }
    drawPolygon(pts, color, 0, {});
}

void DrawNode::drawCircle(const Vec2& c, float radius, unsigned segments, const Color4F& color) {
    if (radius <= 0 || segments < 3) return;
    std::vector<Vec2> pts(segments);
    for (unsigned i = 0; i < segments; ++i) {
        float a = 2 * kPi * float(i) / float(segments);
        pts[i] = c + Vec2(std::cos(a), std::sin(a)) * radius;
    }
    drawPoly(pts, true, color);
}

void DrawNode::clear() {
    vertices_.clear();
    indices_.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& transform) {
    if (indices_.empty()) return;
    Color3B tint = getDisplayedColor();
    unsigned opacity = getDisplayedOpacity();
    scratch_.resize(vertices_.size());
    for (size_t i = 0; i < vertices_.size(); ++i) {
        const Vertex& v = vertices_[i];
        // Integer scaling by 255 leaves a colour unchanged under a white tint; alpha 200 at
        // opacity 128 becomes 100.
        Color4B c{uint8_t(v.color.r * tint.r / 255), uint8_t(v.color.g * tint.g / 255),
                  uint8_t(v.color.b * tint.b / 255), uint8_t(v.color.a * opacity / 255)};
        // Done after opacity is in the alpha, so that fading the node also dims its colour
        // channels, as premultiplied blending needs.
        if (blend_ == BlendFunc::Premultiplied) {
            c.r = uint8_t(c.r * c.a / 255);
            c.g = uint8_t(c.g * c.a / 255);
            c.b = uint8_t(c.b * c.a / 255);
        }
        scratch_[i] = Vertex{transform.apply(v.pos), c, {}};
    }
    renderer.drawTriangles(getGlobalZOrder(), nullptr, blend_, scratch_.data(), scratch_.size(), indices_.data(),
                           indices_.size());
}

}  // namespace eng
