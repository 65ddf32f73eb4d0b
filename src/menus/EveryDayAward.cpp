/*
 * Shows the reward of the day and hands it over through DailyAward. init settles the reward
 * number, which displayAward uses to find the caption and the item, and cb_get to take the reward.
 * When the inventory has no room, cb_get leaves the window open and expandInventoryAnswer later
 * takes the reward or gives it up.
 */
#include "menus/EveryDayAward.h"

#include <algorithm>

#include "data/ScoreCounter.h"
#include "data/UserData.h"
#include "engine/CompositeActions.h"
#include "engine/EaseActions.h"
#include "engine/IntervalActions.h"
#include "engine/Label.h"
#include "framework/Language.h"
#include "framework/ValueConvert.h"
#include "framework/ValueSyntax.h"
#include "dialogs/DialogConfirm.h"
#include "inventory/DailyAward.h"
#include "inventory/InventoryGear.h"
#include "inventoryscreen/InventoryLayer.h"
#include "services/WallClock.h"

bool EveryDayAward::init(bool force) {
    if (!LayerExt::init()) return false;
    // A forced window counts as day 1. Without force, day 0 makes init fail before the layout is
    // loaded.
    const int days = force ? 1 : getDayNumber();
    if (days == 0) return false;
    NodeExt::load("ini/layers/awardeveryday.xml");
    awardNumber_ = DailyAward::offeredNumber(days);
    displayAward();
    return true;
}

void EveryDayAward::displayAward() {
    const std::string number = toStr(awardNumber_);
    if (auto* caption = dynamic_cast<eng::Label*>(getChildByPath("award_caption")))
        caption->setString(Language::shared().string(params_.get("award_caption_" + number, ""), 10));
    eng::Node* item = getChildByPath("menuitems/" + number);
    if (!item) return;
    const eng::Vec2 target = strToPoint(params_.get("award_pos", "0x0"));
    auto move = eng::EaseInOut::create(eng::BackInOut::create(eng::MoveTo::create(2.0f, target)), 2.0f);
    auto pulse = eng::EaseInOut::create(
        eng::Sequence::create(eng::ScaleTo::create(1.0f, 1.5f), eng::ScaleTo::create(1.0f, 1.0f)), 2.0f);
    item->runAction(eng::Spawn::create(move, pulse));
    // Raised so that the item flies above its siblings.
    item->setLocalZOrder(999);
}

void EveryDayAward::cb_get(eng::Ref*) {
    if (DailyAward::take(awardNumber_).refusal == TradeRefusal::NoRoom) {
        if (auto dialog = InventoryLayer::expandInventory(true)) {
            // The listener holds a counted reference, so the window stays alive until the answer
            // comes.
            eng::IntrusivePtr<EveryDayAward> self(this);
            dialog->listeners.add((long long)objectId(), [self](int answer) { return self->expandInventoryAnswer(answer); });
        }
        return;
    }
    disappearance(true);
}

bool EveryDayAward::expandInventoryAnswer(int answer) {
    // A yes takes the reward into the new cells; a no gives the day up.
    if ((answer & DialogConfirm::No) == 0) {
        // A yes arrives here with or without the tick (1 & 2 and 5 & 2 are both 0). If the reward
        // still cannot be taken, the window stays open.
        if (!DailyAward::take(awardNumber_)) return false;
    } else {
        DailyAward::forgo(awardNumber_);
    }
    disappearance(true);
    return false;
}

MenuCallback EveryDayAward::get_callback_by_description(const std::string& name) {
    if (name == "get") return [this](eng::Ref* sender) { cb_get(sender); };
    return LayerExt::get_callback_by_description(name);
}
