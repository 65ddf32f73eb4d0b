/*
 * Places at most one tower a frame until a build fails, then only calls waves. start has to run
 * first, as it fills the families and allows building again.
 */
#include "battle/sim/QuickPlayer.h"

#include "data/UserData.h"
#include "data/kxTowersInfo.h"

void QuickPlayer::start(BattleSim&) {
    std::vector<std::string> all;
    kxTowersInfo::shared().fetch(all);
    families_.clear();
    for (const std::string& name : all)
        if (kxTowersInfo::shared().isAvailabledForBuild(name) && UserData::shared().tower_upgradeLevel(name) >= 1)
            families_.push_back(name);
    next_ = 0;
    done_ = false;
}

void QuickPlayer::act(BattleSim& sim) {
    sim.callWave();
    if (done_ || families_.empty()) return;
    BattleTowerPlace* free = nullptr;
    for (const auto& place : sim.screen().places()) {
        if (place->getReadyToBuild()) {
            free = place.get();
            break;
        }
    }
    // A failure is final until the next start, so money earned later in the battle stays unspent.
    if (free && sim.build(free, families_[next_ % families_.size()])) ++next_;
    else done_ = true;
}
