#include "dialogs/ChestIcon.h"

#include <algorithm>
#include <vector>

#include "data/ChestRewards.h"
#include "engine/Director.h"
#include "framework/Factory.h"
#include "framework/MacroScope.h"
#include "framework/ValueConvert.h"
#include "framework/xmlLoader.h"
#include "framework/CosmeticRandom.h"
#include "quests/QuestAwardGear.h"
#include "quests/QuestTaskGear.h"

eng::Vec2 ChestIcon::targetPosition(const eng::Vec2& position, const eng::Size& area) {
    return eng::Vec2(std::min(std::max(position.x, 100.0f), area.width - 100),
                     std::min(std::max(position.y - 50, 100.0f), area.height - 100));
}

bool ChestIcon::init(const eng::Vec2& position, std::optional<eng::Size> area) {
    if (!eng::Menu::init() || !NodeExt::init()) return false;
    setPosition(position);
    setContentSize(eng::Size(0, 0));
    const eng::Vec2 target =
        targetPosition(position, area ? *area : eng::Director::getInstance().getVisibleSize());
    MacroScope macros{{"to_pos_x", toStr(target.x)}, {"to_pos_y", toStr(target.y)}};
    createAward(macros);
    NodeExt::load("ini/layers/chests/chest_icon.xml");
    runEvent("appearance");
    return true;
}

void ChestIcon::createAward(MacroScope& macros) {
    award_.reset();
    // Every macro has a value, so the layout's hidden half still loads.
    macros.set("awardtype_scores", "false");
    macros.set("awardtype_gear", "false");
    macros.set("money_count", "0");
    macros.set("money_type", "@");
    macros.set("money_icon", "images::icon_gold.png");
    macros.set("gear_name", "power");
    macros.set("gear_level", "1");
    // Drawn from the cosmetic generator, as the drop itself is: the battle
    // screen alone has chests, so a draw from the battle's generator would
    // set a windowed battle apart from the simulator's.
    const pugi::xml_node chosen =
        ChestRewards::choose([] { return size_t(CosmeticRandom::range(0, 0xffff)); },
                             [](float p) { return CosmeticRandom::unit() < p; });
    // Without a chance anywhere the chest is empty.
    if (!chosen) return;
    award_ = Factory::shared().build<QuestAward>(chosen.attribute("type").as_string());
    if (!award_) return;
    award_->load(chosen);
    if (auto* gear = dynamic_cast<QuestAwardGear*>(award_.get())) {
        macros.set("awardtype_gear", "true");
        macros.set("gear_name", gear->getGearName());
        macros.set("gear_level", toStr(std::max(1, gear->getGearLevel())));
    } else {
        const bool gold = award_->getAwardType() == QuestAward::kGold;
        macros.set("awardtype_scores", "true");
        macros.set("money_count", toStr(award_->getValue()));
        macros.set("money_type", gold ? "@" : "&");
        macros.set("money_icon", gold ? "images::icon_gold.png" : "images::icon_crystal.png");
    }
}

void ChestIcon::open() {
    get();
    runEvent("open");
}

void ChestIcon::get() {
    if (!award_) return;
    eng::IntrusivePtr<QuestAward> award = std::move(award_);
    if (auto* gear = dynamic_cast<QuestAwardGear*>(award.get())) {
        // apply() offers the cells it lacks and gives nothing then.
        if (gear->apply()) QuestTaskGear::count("find", gear->getGearName(), std::max(1, gear->getGearLevel()));
        return;
    }
    award->apply();
}

MenuCallback ChestIcon::get_callback_by_description(const std::string& name) {
    if (name == "open") return [this](eng::Ref*) { open(); };
    return NodeExt::get_callback_by_description(name);
}
