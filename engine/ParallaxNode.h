#pragma once
// ParallaxNode: children that move at their own fraction of the node's
// movement. A child added with ratio r and offset o appears at
// position x r + o (in the parallax node's parent space), so layers with a
// small ratio seem far away when the node scrolls.
#include <vector>

#include "engine/Node.h"

namespace eng {

class ParallaxNode : public Node {
public:
    static IntrusivePtr<ParallaxNode> create();

    void addChild(const IntrusivePtr<Node>& child, int z, const Vec2& ratio, const Vec2& offset);
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);

    // Places the children for the current position (also done on every visit).
    void updateChildren();
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

private:
    struct Entry {
        IntrusivePtr<Node> child;  // held so a child removed elsewhere is never dangling
        Vec2 ratio, offset;
    };
    std::vector<Entry> entries_;
};

}  // namespace eng
