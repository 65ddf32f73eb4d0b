/*
 * Compares the box of each shown node that draws something with the design size of the stop. Nodes
 * past an edge are gathered first with their message, and a second pass keeps those with no
 * gathered node above them. That needs two passes, because a child with a negative z comes before
 * its parent in the shown list.
 */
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
    // A label without text has no ink to run out, so it counts as drawing nothing.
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
        // A picture as large as the screen is a background or a shade; a
        // panel or a button that large is a window that does not fit.
        const bool window = dynamic_cast<const Panel*>(shown.node) || dynamic_cast<const eng::MenuItem*>(shown.node);
        // On a 1440 wide screen a picture of 1438 or more spans x and may stick out there. A panel
        // 1560 wide at -60 does not get this pass: -60 is below -2 and 1500 is above 1442, so both
        // edges are named.
        const bool acrossX = !window && box.size.width >= screen.width - kSlack;
        const bool acrossY = !window && box.size.height >= screen.height - kSlack;
        std::string edge;
        const bool left = !acrossX && box.minX() < -kSlack, right = !acrossX && box.maxX() > screen.width + kSlack;
        const bool bottom = !acrossY && box.minY() < -kSlack, top = !acrossY && box.maxY() > screen.height + kSlack;
        // The x axis goes first: a box past the left and the bottom edge is reported for the left
        // edge alone.
        if (left || right) edge = left && right ? "left and right edges" : left ? "left edge" : "right edge";
        else if (bottom || top) edge = bottom && top ? "bottom and top edges" : bottom ? "bottom edge" : "top edge";
        if (edge.empty()) continue;
        out.push_back({shown.node, "box " + ScreenNodes::sizeText(box) + " at " + number(box.minX()) + "," +
                                       number(box.minY()) + " runs past the " + edge + " of the screen " +
                                       number(screen.width) + "x" + number(screen.height)});
    }
    std::set<const eng::Node*> off;
    for (const auto& entry : out) off.insert(entry.first);
    for (const auto& [node, what] : out) {
        bool inOff = false;
        // Climbs through every parent, not just the nearest, since plain holders between two
        // reported nodes are not in the set.
        for (const eng::Node* up = node->getParent(); up && !inOff; up = up->getParent()) inOff = off.count(up) > 0;
        if (!inOff) findings.push_back({nodes.path(node), what});
    }
}
