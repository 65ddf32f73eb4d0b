#pragma once
// ClippingRectangleNode: draws its children only inside a rectangle given
// in its own space. Clipping is axis-aligned in the world: a rotated node
// clips to the bounding box of its rotated rectangle. Nested clipping nodes
// clip to the intersection of their rectangles.
#include "engine/Node.h"

namespace eng {

class ClippingRectangleNode : public Node {
public:
    static IntrusivePtr<ClippingRectangleNode> create();
    static IntrusivePtr<ClippingRectangleNode> create(const Rect& region);

    const Rect& getClippingRegion() const { return region_; }
    void setClippingRegion(const Rect& r) { region_ = r; }
    bool isClippingEnabled() const { return enabled_; }
    void setClippingEnabled(bool v) { enabled_ = v; }

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

private:
    Rect region_;
    bool enabled_ = true;
};

}  // namespace eng
