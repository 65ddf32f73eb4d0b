/*
 * Gives gear through GearTrades, building the award from the same name, level and count for the
 * check and for the run.
 */
#include "quests/QuestAwardGear.h"

#include <algorithm>

#include "inventory/GearTrades.h"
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

bool QuestAwardGear::canApply() const { return GearTrades::award(name_, level_, count_).check().accepted(); }

bool QuestAwardGear::apply() {
    const TradeAnswer given = GearTrades::award(name_, level_, count_).run();
    // Only apply() asks the player for room; canApply() stays silent, so Quest::award() calls
    // apply() on a refused award.
    if (given.refusal == TradeRefusal::NoRoom) InventoryRequests::askForMoreRoom();
    return given.accepted();
}
