#include "menus/EveryDayAward.h"

#include <algorithm>

#include "battle/ScoreCounter.h"
#include "data/UserData.h"
#include "engine/CompositeActions.h"
#include "engine/EaseActions.h"
#include "engine/IntervalActions.h"
#include "engine/Label.h"
#include "framework/Language.h"
#include "framework/ValueConvert.h"
#include "framework/ValueSyntax.h"
#include "inventory/GearTrades.h"
#include "inventory/InventoryLayer.h"
#include "inventory/WallClock.h"
#include "menus/DialogConfirm.h"

namespace {

const char* const kDayKey = "everydayaward_day";
const char* const kNumberKey = "everydayaward_awardnumber";
constexpr int kRewards = 6;

// The number after the last reward's, round the cycle.
int followingNumber() {
    const int last = UserData::shared().get(kNumberKey, 0);
    return (((last % kRewards) + kRewards) % kRewards) + 1;
}

bool today(long long& day) {
    int64_t now = 0;
    if (!WallClock::current().now(now)) return false;
    day = (long long)(now / EveryDayAward::kSecondsPerDay);
    return true;
}

}  // namespace

EveryDayAward::Reward EveryDayAward::reward(int number) {
    static const Reward kTable[kRewards] = {{"power", 4}, {"radius", 5}, {"rate", 6},
                                            {"crit", 7},  {"critvalue", 8}, {nullptr, 0}};
    return kTable[std::clamp(number, 1, kRewards) - 1];
}

int EveryDayAward::getDayNumber() {
    long long day = 0;
    if (!today(day)) return 0;
    const long long stored = UserData::shared().get(kDayKey, 0);
    if (stored == 0) return 1;
    return int(std::clamp(day - stored, (long long)INT32_MIN, (long long)INT32_MAX));
}

void EveryDayAward::writeCurrentDay() {
    long long day = 0;
    if (today(day)) UserData::shared().write(kDayKey, int(day));
}

long long EveryDayAward::secondsUntilDue() {
    int64_t now = 0;
    if (!WallClock::current().now(now)) return -1;
    if (getDayNumber() != 0) return 0;
    return (now / kSecondsPerDay + 1) * kSecondsPerDay - now;
}

int EveryDayAward::nextAwardNumber() {
    // Today or tomorrow goes on with the cycle; a missed day (or a clock
    // set back) starts it again.
    const int days = getDayNumber();
    return days == 0 || days == 1 ? followingNumber() : 1;
}

bool EveryDayAward::init(bool force) {
    if (!LayerExt::init()) return false;
    const int days = force ? 1 : getDayNumber();
    if (days == 0) return false;
    NodeExt::load("ini/layers/awardeveryday.xml");
    // Only the day after the last reward goes on with the cycle.
    awardNumber_ = days == 1 ? followingNumber() : 1;
    const Reward today = reward(awardNumber_);
    gearName_ = today.gear ? today.gear : "";
    gearLevel_ = today.level;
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
    item->setLocalZOrder(999);
}

bool EveryDayAward::giveGear() { return bool(GearTrades::award(gearName_, gearLevel_).run()); }

void EveryDayAward::finish() {
    writeCurrentDay();
    UserData& user = UserData::shared();
    user.write(kNumberKey, awardNumber_);
    user.save();
    disappearance(true);
}

void EveryDayAward::cb_get(eng::Ref*) {
    if (!gearName_.empty()) {
        if (!giveGear()) {
            if (auto dialog = InventoryLayer::expandInventory(true)) {
                eng::IntrusivePtr<EveryDayAward> self(this);
                dialog->listeners.add((long long)objectId(), [self](int answer) { return self->expandInventoryAnswer(answer); });
            }
            return;
        }
    } else {
        Trade::pay(kScoreGold, kGoldAward).run();
    }
    finish();
}

bool EveryDayAward::expandInventoryAnswer(int answer) {
    if ((answer & DialogConfirm::No) == 0 && !giveGear()) return false;
    finish();
    return false;
}

MenuCallback EveryDayAward::get_callback_by_description(const std::string& name) {
    if (name == "get") return [this](eng::Ref* sender) { cb_get(sender); };
    return LayerExt::get_callback_by_description(name);
}
