/*
 * Builds a cell from an item and keeps its time label current. create runs init, which loads the
 * layout under macros describing the item and then subscribes to the item's timeObserver, whose
 * notifications go to showTime. The subscription is keyed by the icon's object id, and the
 * destructor removes it because the callback holds a bare pointer to the icon.
 */
#include "inventoryscreen/GearIcon.h"

#include "framework/MacroScope.h"
#include "framework/ValueConvert.h"
#include "framework/xmlLoader.h"
#include "inventoryscreen/InventoryLayer.h"
#include "dialogs/ScoreLayer.h"

eng::IntrusivePtr<GearIcon> GearIcon::create(const InventoryGear::ItemPtr& item, int count) {
    eng::IntrusivePtr<GearIcon> icon(new GearIcon());
    if (!icon->init(item, count)) return nullptr;
    return icon;
}

GearIcon::~GearIcon() {
    // item_ is still empty when init refused, and then there is no subscription to remove.
    if (item_) item_->timeObserver.remove((long long)objectId());
}

bool GearIcon::init(const InventoryGear::ItemPtr& item, int count) {
    if (!item || !kxMenuItem::init()) return false;
    item_ = item;
    count_ = count;
    {
        MacroScope macros{{"gear_image", picture(item->getName(), item->getLevel())},
                          {"gear_name", item->getName()},
                          {"gear_level", toStr(item->getLevel())},
                          {"gear_count", toStr(count)}};
        NodeExt::load(count > 1 ? "ini/inventory/gearwithcount.xml" : "ini/inventory/gear.xml");
    }
    // The children "selection" and "time" come from the layout, so their first state can be set
    // only after the load.
    setMarked(false);
    showTime(float(item->isTimerRunning() ? item->getTime() : 0));
    item->timeObserver.add((long long)objectId(), [this](float remaining) { showTime(remaining); });
    return true;
}

// Kind "radius" at level 2 gives "images::inventory/gear/radius2.png".
std::string GearIcon::picture(const std::string& kind, int level) { return kPictures + kind + toStr(level) + ".png"; }

void GearIcon::setMarked(bool marked) {
    marked_ = marked;
    if (eng::Node* selection = getChildByPath("selection")) selection->setVisible(marked);
    runEvent(marked ? "mark" : "unmark");
}

void GearIcon::showTime(float remaining) {
    eng::Node* node = getChildByPath("time");
    if (!node) return;
    // Both conditions count: an idle item shows no time even if a positive remainder is reported.
    const bool running = remaining > 0 && item_->getState() != GearItem::kIdle;
    node->setVisible(running);
    if (auto* label = dynamic_cast<eng::Label*>(node)) label->setString(running ? ScoreLayer::timeText(int(remaining)) : "");
}

MenuCallback GearIcon::get_callback_by_description(const std::string& description) {
    if (description == "rate") {
        return [this](eng::Ref*) {
            if (InventoryLayer* layer = InventoryLayer::findOwner(this)) layer->rateTime(item_);
        };
    }
    return kxMenuItem::get_callback_by_description(description);
}
