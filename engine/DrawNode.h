#pragma once
// DrawNode: shapes in solid colour (lines, thick segments, polygons, dots,
// circles, rectangles), kept as triangles in the node's own space and
// redrawn every frame until clear(). Colours are straight RGBA and are
// multiplied by the node's displayed colour and opacity.
#include <vector>

#include "engine/BlendFunc.h"
#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/Renderer.h"

namespace eng {

class DrawNode : public Node {
public:
    static IntrusivePtr<DrawNode> create();

    // A line of lineWidth units (default 1).
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    // A segment of width 2 x radius with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // A convex polygon: filled when fill has alpha, outlined when borderWidth > 0.
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    // An outline through the points, closed or open, of lineWidth units.
    void drawPoly(const std::vector<Vec2>& points, bool closed, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& dest, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& dest, const Color4F& color);
    void drawDot(const Vec2& pos, float radius, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, unsigned segments, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, unsigned segments, const Color4F& color);
    void clear();

    void setLineWidth(float w) { lineWidth_ = w > 0 ? w : 0; }
    BlendFunc getBlendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    uint16_t addVertex(const Vec2& p, const Color4F& c);
    bool roomFor(size_t vertices) const { return vertices_.size() + vertices <= 65535; }
    void thickLine(const Vec2& a, const Vec2& b, float width, const Color4F& color);

    std::vector<Vertex> vertices_;  // content space
    std::vector<uint16_t> indices_;
    std::vector<Vertex> scratch_;
    float lineWidth_ = 1;
    BlendFunc blend_ = BlendFunc::NonPremultiplied;
};

}  // namespace eng
