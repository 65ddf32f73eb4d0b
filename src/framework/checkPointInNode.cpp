/*
 * Walks up the parents to rule out a hidden node or ancestor, then compares the point with the
 * node's bounding box.
 */
#include "framework/checkPointInNode.h"

#include "engine/Node.h"

bool checkPointInNode(const eng::Node* node, const eng::Vec2& point) {
    if (!node) return false;
    for (const eng::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    const eng::Rect box = node->getBoundingBox();
    return point.x > box.minX() && point.x < box.maxX() && point.y > box.minY() && point.y < box.maxY();
}
