/*
 * Fills the panel's nodes from the equipment of the tower held in tower_ and turns drops and taps
 * into flows of the owner. selectTower stores the name and ends in fetchStats, which redraws the
 * slots before the factor labels. The equipment is only read here: onThrowGear and onSlot pick an
 * item and hand it to the InventoryLayer, so both do nothing until setOwner has been called.
 */
#include "inventoryscreen/UnitDetails.h"

#include <cmath>

#include "data/kxTowersInfo.h"
#include "engine/Sprite.h"
#include "framework/ImageManager.h"
#include "framework/MacroScope.h"
#include "framework/ValueConvert.h"
#include "framework/xmlLoader.h"
#include "inventoryscreen/GearIcon.h"
#include "inventory/GearKinds.h"
#include "inventoryscreen/InventoryLayer.h"
#include "inventory/TowerEquipment.h"

namespace {

// "1.15" for 1.149999: two decimals at most.
std::string twoDecimals(float value) { return toStr(std::round(double(value) * 100.0) / 100.0); }

}  // namespace

bool UnitDetails::init() {
    if (!eng::Node::init() || !NodeExt::init()) return false;
    return true;
}

eng::Node* UnitDetails::slot(const std::string& kind) { return getChildByPath("slots/" + kind); }

// The radius is compared with a distance in world coordinates, so it does not shrink along with
// the layer.
float UnitDetails::slotRadius() const {
    return params_.isExist("slotradius") ? strToFloat(params_.get("slotradius")) : 90.f;
}

void UnitDetails::setText(const std::string& path, const std::string& text) {
    // Through the loader, so a text key is localised and follows the language.
    if (eng::Node* label = getChildByPath(path)) xmlLoader::setProperty(label, "text", text);
}

void UnitDetails::selectTower(const std::string& tower) {
    // Stored before fetchStats runs, because fetchSlots reads tower_ and takes no parameter.
    tower_ = tower;
    if (eng::Node* info = getChildByPath("info")) {
        info->removeAllChildren();
        const std::string page = "ini/unitinfo/" + tower + ".xml";
        // The page is optional: its document is probed for a root element first, and a tower
        // without one leaves "info" empty.
        if (!tower.empty() && xmlLoader::getDoc(page)->document_element()) {
            if (auto node = xmlLoader::load_node(page)) info->addChild(node);
        }
    }
    std::string desc = tower.empty() ? std::string() : kxTowersInfo::shared().get_desc(tower, 1);
    // Without a description in the catalogue a text key is built from the name, so "x" gives
    // "x_desc".
    if (desc.empty() && !tower.empty()) desc = tower + "_desc";
    setText("caption", tower.empty() ? std::string() : tower + "_name");
    setText("desc", desc);
    fetchStats(tower);
}

void UnitDetails::fetchSlots() {
    TowerEquipment& equipment = TowerEquipment::shared();
    for (const char* kind : kGearKinds) {
        eng::Node* node = slot(kind);
        if (!node) continue;
        InventoryGear::ItemPtr item = tower_.empty() ? nullptr : equipment.slot(tower_, kind);
        auto* picture = dynamic_cast<eng::Sprite*>(node->getChildByName("gear"));
        if (picture) {
            auto frame = item ? ImageManager::shared().spriteFrame(GearIcon::picture(kind, item->getLevel())) : nullptr;
            if (frame) picture->setSpriteFrame(frame.get());
            // When there is no item or no picture for it, the sprite keeps its previous frame, so
            // it must be hidden or the last tower's gear would still show.
            picture->setVisible(bool(frame));
            // An item coming off shows faded until it is back.
            picture->setOpacity(item && item->getState() == GearItem::kExtracting ? 110 : 255);
        }
        if (eng::Node* empty = node->getChildByName("empty")) empty->setVisible(!item);
    }
}

// The factors follow the argument but the slots follow tower_, so a name other than the current
// one would mix two towers in one panel.
void UnitDetails::fetchStats(const std::string& tower) {
    fetchSlots();
    TowerEquipment& equipment = TowerEquipment::shared();
    const struct {
        const char* name;
        float value;
        bool chance;
    } stats[] = {
        {"damage", equipment.getDamage(tower), false},   {"radius", equipment.getRadius(tower), false},
        {"rate", equipment.getRate(tower), false},       {"crit", equipment.getCrit(tower), true},
        {"critvalue", equipment.getCritvalue(tower), false},
    };
    for (const auto& stat : stats) {
        if (tower.empty()) {
            setText(std::string("stats/") + stat.name, "");
            continue;
        }
        // A chance is shown as whole percent, 0.15 giving "15", while a factor keeps up to two
        // decimals. The macro is set before setText, whose text takes the value from it.
        MacroScope macros{{"value", stat.chance ? toStr(std::lround(double(stat.value) * 100.0)) : twoDecimals(stat.value)}};
        setText(std::string("stats/") + stat.name, stat.chance ? "inventory_stat_chance" : "inventory_stat_factor");
    }
}

bool UnitDetails::onThrowGear(const eng::Vec2& position, const InventoryGear::ItemPtr& item) {
    if (tower_.empty() || !item || !owner_) return false;
    eng::Node* node = slot(item->getName());
    if (!node || !node->getParent()) return false;
    // The slot's position is relative to its parent, so the parent converts it to the world
    // coordinates of the drop.
    const eng::Vec2 center = node->getParent()->convertToWorldSpace(node->getPosition());
    // The edge counts as a hit: with a radius of 90, a drop 90 away is taken and one 91 away is
    // not.
    if (center.distance(position) > slotRadius()) return false;
    owner_->attachFlow(tower_, item);
    return true;
}

void UnitDetails::onSlot(const std::string& kind) {
    if (tower_.empty() || !owner_) return;
    InventoryGear::ItemPtr item = TowerEquipment::shared().slot(tower_, kind);
    // An item being extracted still fills its slot, so this case comes before the general one. A
    // tap on a filled slot never attaches the selected item; replacing starts from a drop.
    if (item && item->getState() == GearItem::kExtracting) {
        owner_->rateTime(item);
    } else if (item) {
        owner_->extractFlow(tower_, item);
    } else if (const InventoryGear::ItemPtr& chosen = owner_->getSelectedItem(); chosen && chosen->getName() == kind) {
        owner_->attachFlow(tower_, chosen);
    }
}

MenuCallback UnitDetails::get_callback_by_description(const std::string& description) {
    static const std::string kSlot = "slot:";
    if (description.compare(0, kSlot.size(), kSlot) == 0) {
        const std::string kind = description.substr(kSlot.size());
        // The callback keeps a plain pointer to this panel and must not be called after the panel
        // is gone.
        return [this, kind](eng::Ref*) { onSlot(kind); };
    }
    return NodeExt::get_callback_by_description(description);
}
