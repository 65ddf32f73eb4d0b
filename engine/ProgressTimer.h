#pragma once
// ProgressTimer: shows part of a sprite according to a percentage, as a bar
// or as a radial sweep. Positions are in the sprite's content space,
// normalised to 0..1 over the sprite's drawn rectangle.
//
// Bar: the visible part grows from the midpoint along the axes whose bar
// change rate is 1; an axis with rate 0 is always shown whole. Midpoint
// (0, 0.5) with rate (1, 0) fills from the left; (1, 0.5) from the right.
// Reverse direction mirrors the midpoint on the changing axes.
// Radial: a sweep around the midpoint starting straight up, clockwise
// (counter-clockwise when reversed).
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace eng {

class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    // The sprite may be null and set later.
    static IntrusivePtr<ProgressTimer> create(Sprite* sprite);

    Sprite* getSprite() const { return sprite_.get(); }
    void setSprite(Sprite* sprite);
    Type getType() const { return type_; }
    void setType(Type t);
    // 0..100, clamped.
    float getPercentage() const { return percentage_; }
    void setPercentage(float p);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setMidpoint(const Vec2& m);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setBarChangeRate(const Vec2& r);
    void setReverseDirection(bool v);

    // Current geometry in content space: triangles as index triples. Drawn
    // with the sprite's colour and opacity under this node's displayed ones.
    const std::vector<Vertex>& getLocalVertices();

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    void rebuild();
    void buildBar();
    void buildRadial();
    // A point in normalised sprite space to a vertex of the sprite's quad.
    Vertex vertexAt(Vec2 alpha) const;

    IntrusivePtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<Vertex> scratch_;
};

}  // namespace eng
