/*
 * Builds the icon menu from the catalogue and keeps the picked name in selected_. fetch has to run
 * before selectUnit, which accepts only names found in units_. Taps and "selectunit:" callbacks
 * both end in selectUnit.
 */
#include "inventoryscreen/UnitMenu.h"

#include <algorithm>

#include "data/kxTowersInfo.h"
#include "framework/ImageManager.h"

bool UnitMenu::init() {
    if (!ScrollMenu::init() || !NodeExt::init()) return false;
    return true;
}

std::string UnitMenu::background(bool selected) const {
    const char* key = selected ? "backgroundselected" : "background";
    if (params_.isExist(key)) return params_.get(key);
    return selected ? "images::gamescene/unit_bg1.png" : "images::gamescene/unit_bg0.png";
}

// Old items are removed first, so a repeated fetch does not double the icons. The selection
// survives it and no event is sent.
void UnitMenu::fetch() {
    removeAllItems();
    units_.clear();
    kxTowersInfo::shared().fetchForInvectoryScene(units_);
    for (const std::string& name : units_) {
        auto item = kxMenuItem::create(background(name == selected_), background(name == selected_), {}, {}, {},
                                       [this, name](eng::Ref*) { selectUnit(name); });
        if (!item) continue;
        item->setName(name);
        // A tower without an icon still gets its background, which can be tapped.
        if (auto icon = ImageManager::shared().sprite("uniticons::" + name + ".png")) {
            icon->setName("icon");
            const eng::Size& size = item->getContentSize();
            icon->setPosition(size.width / 2, size.height / 2);
            item->addChild(icon, 1);
        }
        addItem(item);
    }
    align(getAlignedColums());
}

void UnitMenu::selectUnit(const std::string& name) {
    selected_ = std::find(units_.begin(), units_.end(), name) == units_.end() ? std::string() : name;
    for (const std::string& unit : units_) {
        if (kxMenuItem* item = getItemByName(unit)) item->setImageNormal(background(unit == selected_));
    }
    // Sent once selected_ and the backgrounds are up to date, also when the same type is picked
    // again; an unknown name sends an empty string.
    onSelectUnit.pushevent(selected_);
}

MenuCallback UnitMenu::get_callback_by_description(const std::string& description) {
    static const std::string kSelect = "selectunit:";
    if (description.compare(0, kSelect.size(), kSelect) == 0) {
        const std::string name = description.substr(kSelect.size());
        return [this, name](eng::Ref*) { selectUnit(name); };
    }
    return NodeExt::get_callback_by_description(description);
}
