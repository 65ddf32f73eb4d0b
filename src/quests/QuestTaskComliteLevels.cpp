#include "quests/QuestTaskComliteLevels.h"

#include "battle/GameMode.h"
#include "data/UserData.h"

#include <algorithm>

void QuestTaskComliteLevels::load(const pugi::xml_node& node) {
    count_ = node.attribute("count").as_int(0);
    stars_ = node.attribute("stars").as_int(0);
}

void QuestTaskComliteLevels::progress(int& done, int& needed) const {
    UserData& user = UserData::shared();
    const long long passed = std::max(user.level_getCountPassed(), 0);
    // Every passed level counts unless its stored score is too low; the
    // stored scores are walked, never every number up to the stored
    // frontier, which a damaged save may put at two billion.
    long long counted = stars_ <= 0 ? passed : 0;
    for (const auto& [level, score] : user.level_getStoredScores(kGameModeNormal)) {
        if (level < 0 || level >= passed) continue;
        if (stars_ <= 0 && score < stars_) --counted;
        if (stars_ > 0 && score >= stars_) ++counted;
    }
    done = int(counted);
    needed = count_;
}
