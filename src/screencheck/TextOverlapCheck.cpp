#include "screencheck/TextOverlapCheck.h"

#include <cmath>

#include "engine/Label.h"

namespace {

bool sameText(const ScreenNodes::Shown& a, const ScreenNodes::Shown& b) {
    const auto& la = static_cast<const eng::Label&>(*a.node);
    const auto& lb = static_cast<const eng::Label&>(*b.node);
    const float near = 2 * ScreenCheck::kSlack;
    return la.getString() == lb.getString() && std::fabs(a.box.midX() - b.box.midX()) <= near &&
           std::fabs(a.box.midY() - b.box.midY()) <= near;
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
    for (size_t i = 0; i < texts.size(); ++i) {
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
