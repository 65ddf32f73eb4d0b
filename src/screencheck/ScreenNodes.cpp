#include "screencheck/ScreenNodes.h"

#include <algorithm>
#include <cmath>

#include "app/SceneDump.h"
#include "engine/ClippingRectangleNode.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "framework/ScrollMenu.h"
#include "framework/Scroller.h"

namespace {

// Deeper trees are not walked further (the loaders never build them).
constexpr int kMaxDepth = 100;

eng::Rect cut(const eng::Rect& a, const eng::Rect& b) { return a.intersection(b); }

}  // namespace

ScreenNodes::ScreenNodes(const ScreenStop& stop) : stop_(stop) {
    if (!stop.root) return;
    walk(*stop.root, eng::Rect(0, 0, stop.design.width, stop.design.height), false, false);
}

void ScreenNodes::walk(const eng::Node& root, eng::Rect rootView, bool rootClipped, bool rootScrolled) {
    struct Pending {
        const eng::Node* node;
        eng::Rect view;
        bool clipped, scrolled;
        int depth;
    };
    std::vector<Pending> pending{{&root, rootView, rootClipped, rootScrolled, 0}};
    while (!pending.empty()) {
        const Pending at = pending.back();
        pending.pop_back();
        const eng::Node& node = *at.node;
        if (!node.isVisible() || at.depth > kMaxDepth) continue;
        if (node.getDisplayedOpacity() > 0) shown_.push_back({&node, worldBox(node), at.view, at.clipped, at.scrolled});
        // What the node's children show in.
        eng::Rect view = at.view;
        bool clipped = at.clipped, scrolled = at.scrolled;
        if (const auto* clip = dynamic_cast<const eng::ClippingRectangleNode*>(&node); clip && clip->isClippingEnabled()) {
            view = cut(view, node.getNodeToWorldTransform().applyToRect(clip->getClippingRegion()));
            clipped = true;
        }
        const auto* menu = dynamic_cast<const ScrollMenu*>(&node);
        if (menu && menu->isClippingEnabled()) {
            view = cut(view, node.getNodeToWorldTransform().applyToRect(menu->getClippingRect()));
            clipped = true;
        }
        if (dynamic_cast<const Scroller*>(&node)) scrolled = true;
        const auto& children = node.getChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            // The unclipped holder of a scroll menu shares the menu's place
            // but not its clip.
            const bool unclipped = menu && menu->isUnclippedNode(it->get());
            pending.push_back({it->get(), unclipped ? at.view : view, unclipped ? at.clipped : clipped, scrolled,
                               at.depth + 1});
        }
    }
}

const ScreenNodes::Shown* ScreenNodes::find(const eng::Node* node) const {
    for (const Shown& entry : shown_)
        if (entry.node == node) return &entry;
    return nullptr;
}

std::string ScreenNodes::path(const eng::Node* node) const {
    std::vector<std::string> names;
    for (const eng::Node* at = node; at; at = at->getParent()) {
        names.push_back(at->getName().empty() ? nodeClassName(*at) : at->getName());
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
        const eng::Rect one(line.x * scale, top - (line.y + layout.lineHeight) * scale, line.width * scale,
                            layout.lineHeight * scale);
        ink = any ? ink.unionWith(one) : one;
        any = true;
    }
    if (!any) return {};
    return label.getNodeToWorldTransform().applyToRect(ink);
}

std::string ScreenNodes::sizeText(const eng::Rect& box) {
    return std::to_string(long(std::lround(box.size.width))) + "x" + std::to_string(long(std::lround(box.size.height)));
}
