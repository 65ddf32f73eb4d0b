/*
 * Picks, counts and hands over the gear of a level's end. draw chooses the list and raises the
 * stored counters, give then turns the entries into inventory items through trades, and fit
 * compares the cells a list needs with the free ones. The list belongs to the caller; between
 * calls the user data's counters are the memory.
 */
#include "inventory/VictoryAwards.h"

#include <algorithm>

#include "data/UserData.h"
#include "framework/ValueConvert.h"
#include "inventory/GearTrades.h"
#include "inventory/GearsBase.h"
#include "inventory/InventoryGear.h"

namespace {

const char* const kWindowCounter = "VictoryMenu_generateAward";

void raise(const std::string& key) { UserData::shared().write(key, UserData::shared().get(key, 0) + 1); }

}  // namespace

std::vector<VictoryAwards::Award> VictoryAwards::fixed(int window, int stars) {
    if (window == 0) return {{"rate", 3}, {"radius", 1}, {"radius", 1}};
    if (window != 1) return {};
    const std::vector<Award> byStars = {{"power", 3}, {"rate", 3}, {"crit", 2}};
    // The clamp keeps the end iterator inside the list: 2 stars give power 3 and rate 3, 5 stars
    // would still give three entries.
    return {byStars.begin(), byStars.begin() + std::clamp(stars, 0, int(byStars.size()))};
}

std::vector<VictoryAwards::Award> VictoryAwards::draw(int stars) {
    UserData& data = UserData::shared();
    const int n = data.get(kWindowCounter, 0);
    data.write(kWindowCounter, n + 1);
    std::vector<Award> awards = fixed(n, stars);
    if (n > 1) {
        for (int i = 0; i < stars; ++i) {
            std::string kind;
            int level = 0;
            if (rollTheDiceForGear(kind, level)) awards.push_back({kind, level});
        }
    }
    // The window shows (and counts as found) the first `stars` entries.
    const int shown = std::min(stars, int(awards.size()));
    // In the first window 1 star still returns three awards, but rate 3 alone raises
    // "QuestTaskGearFindrate3" and "QuestTaskGearFindrate".
    for (int i = 0; i < shown; ++i) {
        const Award& award = awards[size_t(i)];
        raise("QuestTaskGearFind" + award.first + toStr(award.second));
        raise("QuestTaskGearFind" + award.first);
    }
    data.save();
    return awards;
}

void VictoryAwards::give(std::vector<Award>& awards) {
    for (Award& award : awards) {
        if (award.second <= 0) continue;
        if (!GearTrades::award(award.first, award.second).run()) continue;
        // A given entry is marked with level 0 and erased after the loop, as erasing here would
        // invalidate the iteration.
        award = Award{"", 0};
    }
    std::erase_if(awards, [](const Award& award) { return award.second == 0; });
}

bool VictoryAwards::fit(const std::vector<Award>& awards) {
    const InventoryGear& inventory = InventoryGear::shared();
    int needed = 0;
    for (const Award& award : awards) needed += inventory.cellsNeededFor(award.first, award.second);
    return needed <= inventory.capacity() - inventory.reservedSpace();
}
