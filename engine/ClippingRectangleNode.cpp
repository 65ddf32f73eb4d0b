/*
 * Limits what the node and its children draw by pushing a world-space clip before the ordinary
 * visit and popping it afterwards.
 */
#include "engine/ClippingRectangleNode.h"

#include "engine/Renderer.h"

namespace eng {

IntrusivePtr<ClippingRectangleNode> ClippingRectangleNode::create() { return make<ClippingRectangleNode>(); }

IntrusivePtr<ClippingRectangleNode> ClippingRectangleNode::create(const Rect& region) {
    auto n = create();
    n->setClippingRegion(region);
    return n;
}

void ClippingRectangleNode::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    if (!enabled_) {
        Node::visit(renderer, parentTransform);
        return;
    }
    AffineTransform world = parentTransform * getNodeToParentTransform();
    renderer.pushClip(world.applyToRect(region_), getGlobalZOrder());
    // world serves the clip alone; the visit takes the same parentTransform as without clipping.
    Node::visit(renderer, parentTransform);
    renderer.popClip(getGlobalZOrder());
}

}  // namespace eng
