/*
 * Reports buttons that have a frame drawn over them, pairing each unscrolled, unclipped button
 * with the entries after it in nodes.shown(), whose order is taken as drawing order.
 */
#include "screencheck/ButtonCoverCheck.h"

#include "framework/kxMenuItem.h"
#include "screencheck/TextFitCheck.h"

namespace {

// A node counts as its own ancestor.
bool isAncestor(const eng::Node* up, const eng::Node* node) {
    for (const eng::Node* at = node; at; at = at->getParent())
        if (at == up) return true;
    return false;
}

}  // namespace

void ButtonCoverCheck::check(const ScreenNodes& nodes, std::vector<ScreenFinding>& findings) const {
    const auto& shown = nodes.shown();
    for (size_t i = 0; i < shown.size(); ++i) {
        const ScreenNodes::Shown& button = shown[i];
        if (button.scrolled || button.clipped || !dynamic_cast<const kxMenuItem*>(button.node)) continue;
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const ScreenNodes::Shown& over = shown[j];
            if (over.scrolled || !TextFitCheck::isFrame(*over.node)) continue;
            // A button's own parts and the panels that contain it overlap it by design.
            if (isAncestor(over.node, button.node) || isAncestor(button.node, over.node)) continue;
            const eng::Rect both = button.box.intersection(over.box);
            // The overlap must exceed kSlack in both width and height, so frames that merely touch
            // along an edge pass.
            if (both.size.width <= kSlack || both.size.height <= kSlack) continue;
            findings.push_back({nodes.path(button.node), "button " + ScreenNodes::sizeText(button.box) +
                                                             " is covered by " + nodes.path(over.node) + " drawn over it"});
            // The first cover found is enough: one finding per button.
            break;
        }
    }
}
