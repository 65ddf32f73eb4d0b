/*
 * Draws a chest's reward when the icon is created, shows it through a layout and hands it over
 * when the chest is opened. init() calls createAward(), which picks the reward and publishes it as
 * macros, and then loads the layout that reads them, so that order must stay. The reward waits in
 * award_ until get() takes it.
 */
#include "menus/ChestIcon.h"

#include <algorithm>
#include <vector>

#include "engine/Director.h"
#include "framework/Factory.h"
#include "framework/ValueConvert.h"
#include "framework/xmlLoader.h"
#include "gamescene/CosmeticRandom.h"
#include "quests/QuestAwardGear.h"
#include "quests/QuestTaskGear.h"

namespace {

// The list may be the document's root or a child of it. With neither, the result is a null node
// whose children() is empty, and the chest ends up empty too.
pugi::xml_node candidates() {
    pugi::xml_node root = xmlLoader::getDoc("ini/chest.xml")->document_element();
    if (std::string(root.name()) == "awards") return root;
    return root.child("awards");
}

}  // namespace

// Keeps the target 100 inside each edge, after lowering it by 50. In an area of 1024 by 768, (30,
// 700) gives (100, 650) and (1000, 40) gives (924, 100).
eng::Vec2 ChestIcon::targetPosition(const eng::Vec2& position, const eng::Size& area) {
    return eng::Vec2(std::min(std::max(position.x, 100.0f), area.width - 100),
                     std::min(std::max(position.y - 50, 100.0f), area.height - 100));
}

bool ChestIcon::init(const eng::Vec2& position, std::optional<eng::Size> area) {
    if (!eng::Menu::init() || !NodeExt::init()) return false;
    createAward();
    setPosition(position);
    setContentSize(eng::Size(0, 0));
    const eng::Vec2 target =
        targetPosition(position, area ? *area : eng::Director::getInstance().getVisibleSize());
    // Set before the load below, since macros are put in while the layout is read.
    xmlLoader::macros::set("to_pos_x", toStr(target.x));
    xmlLoader::macros::set("to_pos_y", toStr(target.y));
    NodeExt::load("ini/layers/chests/chest_icon.xml");
    runEvent("appearance");
    return true;
}

void ChestIcon::createAward() {
    award_.reset();
    std::vector<std::pair<pugi::xml_node, float>> list;
    float sum = 0;
    for (pugi::xml_node element : candidates().children()) {
        if (element.type() != pugi::node_element) continue;
        const float p = std::max(0.0f, element.attribute("probability").as_float(0));
        // A missing or negative probability counts as 0, so such a reward stays in the list but is
        // never chosen.
        list.emplace_back(element, p);
        sum += p;
    }
    // Every macro has a value, so the layout's hidden half still loads.
    xmlLoader::macros::set("awardtype_scores", "false");
    xmlLoader::macros::set("awardtype_gear", "false");
    xmlLoader::macros::set("money_count", "0");
    xmlLoader::macros::set("money_type", "@");
    xmlLoader::macros::set("money_icon", "images::icon_gold.png");
    xmlLoader::macros::set("gear_name", "power");
    xmlLoader::macros::set("gear_level", "1");
    // Without a chance anywhere the chest is empty.
    if (sum <= 0) return;
    // Drawn apart from the battle's generator: a chest falls on the screen
    // only, and the battle must play the same without one (headless, in
    // the simulator).
    pugi::xml_node chosen;
    // A row is picked evenly and kept with chance p / sum, otherwise both draws are repeated. With
    // probabilities 1 and 3 the rows are kept at 0.25 and 0.75, so the second comes three times as
    // often. The check on sum above ensures that some row can be accepted; without it the loop
    // would never end.
    while (!chosen) {
        const auto& [element, p] = list[size_t(CosmeticRandom::range(0, int(list.size()) - 1))];
        if (p > 0 && CosmeticRandom::unit() < p / sum) chosen = element;
    }
    // A type the factory cannot build leaves the chest empty, with the default macros set above.
    award_ = Factory::shared().build<QuestAward>(chosen.attribute("type").as_string());
    if (!award_) return;
    award_->load(chosen);
    if (auto* gear = dynamic_cast<QuestAwardGear*>(award_.get())) {
        xmlLoader::macros::set("awardtype_gear", "true");
        xmlLoader::macros::set("gear_name", gear->getGearName());
        xmlLoader::macros::set("gear_level", toStr(std::max(1, gear->getGearLevel())));
    } else {
        // Whatever is neither gear nor gold is shown with the crystal icon and sign.
        const bool gold = award_->getAwardType() == QuestAward::kGold;
        xmlLoader::macros::set("awardtype_scores", "true");
        xmlLoader::macros::set("money_count", toStr(award_->getValue()));
        xmlLoader::macros::set("money_type", gold ? "@" : "&");
        xmlLoader::macros::set("money_icon", gold ? "images::icon_gold.png" : "images::icon_crystal.png");
    }
}

void ChestIcon::open() {
    get();
    runEvent("open");
}

void ChestIcon::get() {
    if (!award_) return;
    // The reward leaves the member before it is applied, so a second call stops at the check above
    // and the chest pays once.
    eng::IntrusivePtr<QuestAward> award = std::move(award_);
    if (auto* gear = dynamic_cast<QuestAwardGear*>(award.get())) {
        // apply() offers the cells it lacks and gives nothing then.
        if (gear->apply()) QuestTaskGear::count("find", gear->getGearName(), std::max(1, gear->getGearLevel()));
        return;
    }
    award->apply();
}

MenuCallback ChestIcon::get_callback_by_description(const std::string& name) {
    // The callback holds a bare pointer to this icon, so it must not be called after the icon is
    // gone.
    if (name == "open") return [this](eng::Ref*) { open(); };
    return NodeExt::get_callback_by_description(name);
}
