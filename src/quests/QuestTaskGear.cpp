/*
 * Keeps one stored counter per event, kind and level, and sums those from the wanted level up.
 * counterKey() is the single source of the names, so counting, reading and resetting meet on the
 * same entries.
 */
#include "quests/QuestTaskGear.h"

#include <algorithm>

#include "data/UserData.h"
#include "framework/ValueConvert.h"

// Merging "power" to level 3 gives "QuestTaskGearUpgradepower3"; any event other than "upgrade"
// counts as a find.
std::string QuestTaskGear::counterKey(const std::string& event, const std::string& kind, int level) {
    if (level < 0 || level > kTopLevel) return {};
    const std::string base = (event == "upgrade" ? "QuestTaskGearUpgrade" : "QuestTaskGearFind") + kind;
    return level == 0 ? base : base + toStr(level);
}

void QuestTaskGear::count(const std::string& event, const std::string& kind, int level) {
    const std::string key = counterKey(event, kind, level);
    if (key.empty()) return;
    UserData& user = UserData::shared();
    user.write(key, user.get(key, 0) + 1);
}

void QuestTaskGear::load(const pugi::xml_node& node) {
    event_ = node.attribute("event").as_string();
    name_ = node.attribute("name").as_string();
    level_ = node.attribute("level").as_int(0);
    count_ = node.attribute("count").as_int(1);
}

void QuestTaskGear::progress(int& done, int& needed) const {
    needed = count_;
    long long sum = 0;
    UserData& user = UserData::shared();
    // Level 3 adds the counters 3 to 9; the sum is wide because several int counters may exceed an
    // int.
    for (int level = std::max(level_, 0); level <= kTopLevel; ++level) sum += user.get(counterKey(event_, name_, level), 0);
    done = int(std::min(sum, (long long)INT32_MAX));
}

// Above the top level the sum is 0, which would satisfy a count of 0, so the level is checked
// first.
bool QuestTaskGear::isComplite() const { return level_ <= kTopLevel && QuestTask::isComplite(); }

void QuestTaskGear::onActivate() {
    UserData& user = UserData::shared();
    for (int level = std::max(level_, 0); level <= kTopLevel; ++level) user.write(counterKey(event_, name_, level), 0);
}
