/*
 * Finds texts that share their place on the screen with something else. It first gathers the
 * labels to be judged, then compares each with the frames drawn after it, and last compares the
 * labels with one another. Both comparisons rely on nodes.shown() listing nodes in the order they
 * are drawn.
 */
#include "screencheck/TextOverlapCheck.h"

#include <cmath>

#include "engine/Label.h"
#include "screencheck/TextFitCheck.h"

namespace {

// Both nodes must be labels, as the casts are unchecked. The centres may lie up to twice the slack
// apart on each axis.
bool sameText(const ScreenNodes::Shown& a, const ScreenNodes::Shown& b) {
    const auto& la = static_cast<const eng::Label&>(*a.node);
    const auto& lb = static_cast<const eng::Label&>(*b.node);
    const float near = 2 * ScreenCheck::kSlack;
    return la.getString() == lb.getString() && std::fabs(a.box.midX() - b.box.midX()) <= near &&
           std::fabs(a.box.midY() - b.box.midY()) <= near;
}

// A node counts as its own ancestor, since the walk starts at the node itself.
bool isAncestor(const eng::Node* up, const eng::Node* node) {
    for (const eng::Node* at = node; at; at = at->getParent())
        if (at == up) return true;
    return false;
}

}  // namespace

void TextOverlapCheck::check(const ScreenNodes& nodes, std::vector<ScreenFinding>& findings) const {
    std::vector<const ScreenNodes::Shown*> texts;
    for (const ScreenNodes::Shown& shown : nodes.shown()) {
        const auto* label = dynamic_cast<const eng::Label*>(shown.node);
        if (!label || shown.scrolled || shown.box.size.width <= 0) continue;
        if (shown.clipped && shown.view.intersection(shown.box).size.width < shown.box.size.width - kSlack) continue;
        texts.push_back(&shown);
    }
    // Frames drawn over a text: a button or a panel put on top of it.
    const auto& shown = nodes.shown();
    for (const ScreenNodes::Shown* text : texts) {
        const auto& label = static_cast<const eng::Label&>(*text->node);
        // Each text points into the shown list itself, so the subtraction gives its index: a text
        // at index 4 is compared with the nodes from index 5 on.
        auto later = shown.begin() + (text - shown.data()) + 1;
        for (auto it = later; it != shown.end(); ++it) {
            if (it->scrolled || !TextFitCheck::isFrame(*it->node) || isAncestor(it->node, text->node)) continue;
            const eng::Rect both = text->box.intersection(it->box);
            if (both.size.width <= kSlack || both.size.height <= kSlack) continue;
            findings.push_back({nodes.path(&label), "text \"" + label.getString() + "\" is covered by " +
                                                        nodes.path(it->node) + " drawn over it"});
            // The first covering frame is enough, so this pass reports a text at most once.
            break;
        }
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        // j stays below i, so a pair is met once and texts[i] is the one drawn later.
        for (size_t j = 0; j < i; ++j) {
            const eng::Rect both = texts[i]->box.intersection(texts[j]->box);
            if (both.size.width <= kSlack || both.size.height <= kSlack || sameText(*texts[i], *texts[j])) continue;
            const auto& later = static_cast<const eng::Label&>(*texts[i]->node);
            const auto& earlier = static_cast<const eng::Label&>(*texts[j]->node);
            findings.push_back({nodes.path(&later), "text \"" + later.getString() + "\" overlaps " + nodes.path(&earlier) +
                                                        " \"" + earlier.getString() + "\""});
        }
    }
}
