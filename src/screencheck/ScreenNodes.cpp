/*
 * Walks the tree under the stop's root once and records the visible nodes in drawing order, with
 * their boxes and the view left by the clips above them. The view and the two flags are handed
 * down by value, so a clip or scroller in one branch does not touch its siblings. The index is
 * filled after the walk, from the finished list, and serves find().
 */
#include "screencheck/ScreenNodes.h"

#include <algorithm>
#include <cmath>

#include "app/SceneDump.h"
#include "engine/ClippingRectangleNode.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "framework/ScrollMenu.h"
#include "framework/Scroller.h"
#include "gamescene/Tutorial.h"

namespace {

// Deeper trees are not walked further (the loaders never build them).
constexpr int kMaxDepth = 100;

eng::Rect cut(const eng::Rect& a, const eng::Rect& b) { return a.intersection(b); }

}  // namespace

ScreenNodes::ScreenNodes(const ScreenStop& stop) : stop_(stop) {
    if (!stop.root) return;
    walk(*stop.root, eng::Rect(0, 0, stop.design.width, stop.design.height), false, false, 0);
    for (size_t i = 0; i < shown_.size(); ++i) index_[shown_[i].node] = i;
}

void ScreenNodes::walk(const eng::Node& node, eng::Rect view, bool clipped, bool scrolled, int depth) {
    // A hidden node ends its whole branch. A fully transparent one does not: it gets no entry
    // further down, but its children are still walked and judged by their own displayed opacity.
    if (!node.isVisible() || depth > kMaxDepth) return;
    // What the node's children show in.
    eng::Rect inner = view;
    bool innerClipped = clipped, innerScrolled = scrolled;
    if (const auto* clip = dynamic_cast<const eng::ClippingRectangleNode*>(&node); clip && clip->isClippingEnabled()) {
        // The clip region is in the node's own space, so it is moved to the screen before it is
        // cut with the view. Nested clips can only narrow the view.
        inner = cut(inner, node.getNodeToWorldTransform().applyToRect(clip->getClippingRegion()));
        innerClipped = true;
    }
    const auto* menu = dynamic_cast<const ScrollMenu*>(&node);
    if (menu && menu->isClippingEnabled()) {
        inner = cut(inner, node.getNodeToWorldTransform().applyToRect(menu->getClippingRect()));
        innerClipped = true;
    }
    if (dynamic_cast<const Scroller*>(&node)) innerScrolled = true;
    // A lesson pinned to the field is meant to be read in the view the
    // player has now.
    if (dynamic_cast<const Tutorial*>(&node)) innerScrolled = false;
    // Drawing order: children by z (in their order within one z), those
    // below zero before the node itself.
    std::vector<const eng::Node*> children;
    for (const auto& child : node.getChildren()) children.push_back(child.get());
    // The sort must be stable: children of equal z keep the order they were added in, which is
    // also their drawing order.
    std::stable_sort(children.begin(), children.end(),
                     [](const eng::Node* a, const eng::Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
    auto visit = [&](const eng::Node* child) {
        // The unclipped holder of a scroll menu shares the menu's place
        // but not its clip.
        if (menu && menu->isUnclippedNode(child)) walk(*child, view, clipped, innerScrolled, depth + 1);
        else walk(*child, inner, innerClipped, innerScrolled, depth + 1);
    };
    size_t next = 0;
    for (; next < children.size() && children[next]->getLocalZOrder() < 0; ++next) visit(children[next]);
    // The node is entered with the view it was given, not the inner one: its own clip applies to
    // its children. For children of z -1, 0 and 2 the order is -1, the node, 0, 2.
    if (node.getDisplayedOpacity() > 0) shown_.push_back({&node, worldBox(node), view, clipped, scrolled});
    for (; next < children.size(); ++next) visit(children[next]);
}

const ScreenNodes::Shown* ScreenNodes::find(const eng::Node* node) const {
    auto found = index_.find(node);
    return found == index_.end() ? nullptr : &shown_[found->second];
}

std::string ScreenNodes::path(const eng::Node* node) const {
    std::vector<std::string> names;
    for (const eng::Node* at = node; at; at = at->getParent()) {
        names.push_back(at->getName().empty() ? nodeClassName(*at) : at->getName());
        // The root's name is included. For a node outside the root the climb goes on to the
        // topmost parent.
        if (at == stop_.root) break;
    }
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) out += "/" + *it;
    return out;
}

eng::Rect ScreenNodes::worldBox(const eng::Node& node) {
    if (const auto* label = dynamic_cast<const eng::Label*>(&node)) return textBox(*label);
    const eng::Size size = node.getContentSize();
    return node.getNodeToWorldTransform().applyToRect(eng::Rect(0, 0, size.width, size.height));
}

eng::Rect ScreenNodes::textBox(const eng::Label& label) {
    const eng::TextLayoutResult& layout = label.getLayout();
    const float scale = layout.scale;
    const float top = label.getContentSize().height;
    bool any = false;
    eng::Rect ink;
    for (const eng::LaidLine& line : layout.lines) {
        if (line.width <= 0) continue;
        // Lines are laid from the top down, boxes from the bottom up. With a label 100 high, a
        // line at y 20, a line height of 40 and a scale of 0.5, the line's bottom is 100 - (20 +
        // 40) * 0.5 = 70 and its height 20.
        const eng::Rect one(line.x * scale, top - (line.y + layout.lineHeight) * scale, line.width * scale,
                            layout.lineHeight * scale);
        // The first line replaces the empty box instead of joining it, which would pull the corner
        // 0,0 into the ink.
        ink = any ? ink.unionWith(one) : one;
        any = true;
    }
    if (!any) return {};
    return label.getNodeToWorldTransform().applyToRect(ink);
}

std::string ScreenNodes::sizeText(const eng::Rect& box) {
    return std::to_string(long(std::lround(box.size.width))) + "x" + std::to_string(long(std::lround(box.size.height)));
}
