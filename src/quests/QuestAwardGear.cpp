#include "quests/QuestAwardGear.h"

#include <algorithm>

#include "inventory/InventoryGear.h"
#include "inventory/InventoryRequests.h"

namespace {

// A big count from a damaged file must not flood the inventory.
constexpr int kMaxCount = 100;

}  // namespace

void QuestAwardGear::load(const pugi::xml_node& node) {
    name_ = node.attribute("name").as_string();
    level_ = node.attribute("level").as_int(0);
    count_ = std::clamp(node.attribute("count").as_int(1), 0, kMaxCount);
}

bool QuestAwardGear::canApply() const {
    const InventoryGear& inventory = InventoryGear::shared();
    return inventory.hasRoomFor(name_, level_, count_);
}

bool QuestAwardGear::apply() {
    if (!canApply()) {
        InventoryRequests::askForMoreRoom();
        return false;
    }
    InventoryGear& inventory = InventoryGear::shared();
    for (int i = 0; i < count_; ++i) inventory.add(name_, level_);
    return true;
}
