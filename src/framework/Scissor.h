#pragma once
// Scissor: a container whose children are drawn only inside a clipping
// rectangle (in its own coordinates) while clipping is on. Children added
// with addChild are the clipped content; addChildNotScissor adds children
// that are drawn unclipped, before the content (arrows, frames, titles).
// Nested scissors clip to the intersection of their rectangles; a content
// whose rectangle lies outside the clip already in force is not drawn.
//
// The unclipped children live in a holder node kept as the first child, so
// they share the scissor's transform, life cycle and opacity; node lookups
// by name reach the clipped children first.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"

template <class Base>
class Scissor : public Base {
public:
    const eng::Rect& getClippingRect() const { return clippingRect_; }
    void setClippingRect(const eng::Rect& rect) { clippingRect_ = rect; }
    bool isClippingEnabled() const { return clippingEnabled_; }
    void setClippingEnabled(bool on) { clippingEnabled_ = on; }

    void addChildNotScissor(const eng::IntrusivePtr<eng::Node>& child) {
        if (child) addChildNotScissor(child, child->getLocalZOrder());
    }
    void addChildNotScissor(const eng::IntrusivePtr<eng::Node>& child, int z) { unclipped().addChild(child, z); }
    void addChildNotScissor(const eng::IntrusivePtr<eng::Node>& child, int z, int tag) {
        unclipped().addChild(child, z, tag);
    }
    void addChildNotScissor(const eng::IntrusivePtr<eng::Node>& child, int z, const std::string& name) {
        unclipped().addChild(child, z, name);
    }

    // The holder of the unclipped children; null until the first one.
    eng::Node* getUnclippedNode() const { return unclipped_.get(); }
    bool isUnclippedNode(const eng::Node* node) const { return node && node == unclipped_.get(); }
    // The clipped content, in drawing order.
    std::vector<eng::Node*> getClippedChildren() const {
        std::vector<eng::Node*> children;
        for (auto& child : this->getChildren()) {
            if (child != unclipped_) children.push_back(child.get());
        }
        return children;
    }
    // A clipped child of that name, else an unclipped one, else null.
    eng::Node* getChildByName(const std::string& name) const override {
        for (eng::Node* child : getClippedChildren()) {
            if (child->getName() == name) return child;
        }
        return unclipped_ ? unclipped_->getChildByName(name) : nullptr;
    }

    void visit(eng::Renderer& renderer, const eng::AffineTransform& parentTransform) override {
        if (!this->isVisible()) return;
        const eng::AffineTransform world = parentTransform * this->getNodeToParentTransform();
        if (unclipped_) unclipped_->visit(renderer, world);
        this->draw(renderer, world);
        const float z = this->getGlobalZOrder();
        if (clippingEnabled_) renderer.pushClip(worldClip(world), z);
        for (eng::Node* child : getClippedChildren()) child->visit(renderer, world);
        if (clippingEnabled_) renderer.popClip(z);
    }

    // The clipping rectangle on the screen: the box around its corners, so
    // a scaled scissor clips to its scaled content.
    eng::Rect worldClip(const eng::AffineTransform& world) const {
        const eng::Vec2 o = clippingRect_.origin;
        const eng::Vec2 e(o.x + clippingRect_.size.width, o.y + clippingRect_.size.height);
        const eng::Vec2 corners[] = {world.apply(o), world.apply(e), world.apply(eng::Vec2(o.x, e.y)),
                                     world.apply(eng::Vec2(e.x, o.y))};
        eng::Vec2 lo = corners[0], hi = corners[0];
        for (const eng::Vec2& c : corners) {
            lo = eng::Vec2(std::min(lo.x, c.x), std::min(lo.y, c.y));
            hi = eng::Vec2(std::max(hi.x, c.x), std::max(hi.y, c.y));
        }
        return eng::Rect(lo, eng::Size(hi.x - lo.x, hi.y - lo.y));
    }

private:
    // Below every other child, so input reaches the content first.
    static constexpr int kUnclippedZ = INT_MIN / 2;

    eng::Node& unclipped() {
        if (!unclipped_) {
            unclipped_ = eng::Node::create();
            unclipped_->setCascadeColorEnabled(true);
            unclipped_->setCascadeOpacityEnabled(true);
            this->addChild(unclipped_, kUnclippedZ);
        }
        return *unclipped_;
    }

    eng::Rect clippingRect_;
    bool clippingEnabled_ = false;
    eng::IntrusivePtr<eng::Node> unclipped_;
};
