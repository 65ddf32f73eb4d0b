#include "engine/ParallaxNode.h"

#include <algorithm>

namespace eng {

IntrusivePtr<ParallaxNode> ParallaxNode::create() { return make<ParallaxNode>(); }

void ParallaxNode::addChild(const IntrusivePtr<Node>& child, int z, const Vec2& ratio, const Vec2& offset) {
    if (!child || child->getParent()) return;
    Node::addChild(child, z);
    if (child->getParent() != this) return;  // refused: it would make a cycle
    entries_.push_back(Entry{child, ratio, offset});
    updateChildren();
}

void ParallaxNode::removeChild(Node* child, bool cleanup) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.child.get() == child; }),
                   entries_.end());
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildren(bool cleanup) {
    entries_.clear();
    Node::removeAllChildren(cleanup);
}

void ParallaxNode::updateChildren() {
    // The node itself already moves its children by its position; cancel
    // that and apply the ratio instead.
    Vec2 pos = getPosition();
    // Children removed through the plain Node interface drop out here.
    std::erase_if(entries_, [this](const Entry& e) { return e.child->getParent() != this; });
    for (auto& e : entries_) {
        e.child->setPosition(Vec2(pos.x * e.ratio.x - pos.x, pos.y * e.ratio.y - pos.y) + e.offset);
    }
}

void ParallaxNode::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    updateChildren();
    Node::visit(renderer, parentTransform);
}

}  // namespace eng
