/*
 * Judges the text of each shown label through problem(), which gives an empty string for a text in
 * order. A leftover macro is tested before a key, so a text gets one finding at most.
 */
#include "screencheck/RawKeyCheck.h"

#include <regex>

#include "engine/Label.h"
#include "framework/Language.h"

std::string RawKeyCheck::problem(const std::string& text) {
    if (text.empty()) return {};
    if (text.find("##") != std::string::npos) return "macro left in \"" + text + "\"";
    // The whole text must match: "wave_2" does, while "Wave_2", "wave" and "wave_" do not.
    static const std::regex keyLike("[a-z][a-z0-9]*(_[a-z0-9]+)+");
    // A key whose text is the key itself ("OK" for "OK") shows right.
    const bool key = Language::isCreated() && Language::shared().hasKey(text) && Language::shared().string(text) != text;
    if (key || std::regex_match(text, keyLike)) return "raw key \"" + text + "\" shown";
    return {};
}

void RawKeyCheck::check(const ScreenNodes& nodes, std::vector<ScreenFinding>& findings) const {
    for (const ScreenNodes::Shown& shown : nodes.shown()) {
        const auto* label = dynamic_cast<const eng::Label*>(shown.node);
        if (!label) continue;
        const std::string what = problem(label->getString());
        if (!what.empty()) findings.push_back({nodes.path(label), what});
    }
}
