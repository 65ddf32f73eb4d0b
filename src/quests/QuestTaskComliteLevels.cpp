/*
 * Counts, among the levels passed so far, those whose normal mode result reaches the wanted stars.
 * Nothing is stored: with seven levels passed and four of them at 3 stars, a task for five shows 4
 * of 5.
 */
#include "quests/QuestTaskComliteLevels.h"

#include "battle/GameMode.h"
#include "data/UserData.h"

void QuestTaskComliteLevels::load(const pugi::xml_node& node) {
    count_ = node.attribute("count").as_int(0);
    stars_ = node.attribute("stars").as_int(0);
}

void QuestTaskComliteLevels::progress(int& done, int& needed) const {
    UserData& user = UserData::shared();
    const int passed = user.level_getCountPassed();
    done = 0;
    for (int level = 0; level < passed; ++level)
        if (user.level_getScoresByIndex(level, kGameModeNormal) >= stars_) ++done;
    needed = count_;
}
