#include "screencheck/OffScreenCheck.h"

#include <cmath>
#include <set>

#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "framework/Panel.h"

namespace {

// Nodes that draw something of their own; a panel is one picture of nine.
bool drawsItself(const eng::Node& node) {
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&node)) return sprite->getTexture() != nullptr;
    if (const auto* label = dynamic_cast<const eng::Label*>(&node)) return !label->getString().empty();
    return dynamic_cast<const eng::MenuItem*>(&node) || dynamic_cast<const Panel*>(&node);
}

std::string number(float value) { return std::to_string(long(std::lround(value))); }

}  // namespace

void OffScreenCheck::check(const ScreenNodes& nodes, std::vector<ScreenFinding>& findings) const {
    const eng::Size screen = nodes.stop().design;
    std::vector<std::pair<const eng::Node*, std::string>> out;
    for (const ScreenNodes::Shown& shown : nodes.shown()) {
        if (shown.scrolled || shown.clipped || !drawsItself(*shown.node)) continue;
        const eng::Rect& box = shown.box;
        if (box.size.width <= 0 || box.size.height <= 0) continue;
        const bool acrossX = box.size.width >= screen.width - kSlack;
        const bool acrossY = box.size.height >= screen.height - kSlack;
        std::string edge;
        if (!acrossX && box.minX() < -kSlack) edge = "left";
        else if (!acrossX && box.maxX() > screen.width + kSlack) edge = "right";
        else if (!acrossY && box.minY() < -kSlack) edge = "bottom";
        else if (!acrossY && box.maxY() > screen.height + kSlack) edge = "top";
        if (edge.empty()) continue;
        out.push_back({shown.node, "box " + ScreenNodes::sizeText(box) + " at " + number(box.minX()) + "," +
                                       number(box.minY()) + " runs past the " + edge + " edge of the screen " +
                                       number(screen.width) + "x" + number(screen.height)});
    }
    std::set<const eng::Node*> off;
    for (const auto& entry : out) off.insert(entry.first);
    for (const auto& [node, what] : out) {
        bool inOff = false;
        for (const eng::Node* up = node->getParent(); up && !inOff; up = up->getParent()) inOff = off.count(up) > 0;
        if (!inOff) findings.push_back({nodes.path(node), what});
    }
}
