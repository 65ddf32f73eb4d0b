/*
 * Picks one award element at random by weight, using only the draws the caller supplies. choose()
 * finds the list in the chest file and chooseFrom() collects the weights, then draws until a
 * candidate is kept.
 */
#include "data/ChestRewards.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/xmlLoader.h"

namespace {

pugi::xml_node candidates() {
    pugi::xml_node root = xmlLoader::getDoc("ini/chest.xml")->document_element();
    // The list may be the root element itself or a child of it.
    if (std::string(root.name()) == "awards") return root;
    return root.child("awards");
}

}  // namespace

pugi::xml_node ChestRewards::choose(const Pick& pick, const Keep& keep) { return chooseFrom(candidates(), pick, keep); }

pugi::xml_node ChestRewards::chooseFrom(const pugi::xml_node& awards, const Pick& pick, const Keep& keep) {
    std::vector<std::pair<pugi::xml_node, float>> list;
    float sum = 0;
    for (pugi::xml_node element : awards.children()) {
        if (element.type() != pugi::node_element) continue;
        const float p = std::max(0.0f, element.attribute("probability").as_float(0));
        list.emplace_back(element, p);
        sum += p;
    }
    // Past this point at least one weight is above 0, which the loop below needs in order to end;
    // an empty list also stops here, before the modulo by its size.
    if (sum <= 0) return {};
    pugi::xml_node chosen;
    while (!chosen) {
        // With weights 3 and 1 a draw yields the first with 1/2 * 3/4 and the second with 1/2 *
        // 1/4, so the odds stay 3 to 1 however often it repeats.
        const auto& [element, p] = list[pick() % list.size()];
        if (p > 0 && keep(p / sum)) chosen = element;
    }
    return chosen;
}
