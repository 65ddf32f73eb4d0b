/*
 * Builds one quest from its XML and takes it through three steps in order: activated, complete,
 * awarded. Each step is stored in UserData under a prefix plus the quest's name, and the stored
 * value keeps its one-time effects from running again. award() asks isComplite(), which answers
 * false until onActive() has stored the activation. The progress sums change only inside
 * isComplite(), so the progress getters are as fresh as its last call.
 */
#include "quests/Quest.h"

#include <algorithm>
#include <climits>

#include "data/UserData.h"
#include "framework/Factory.h"
#include "framework/ParamCollection.h"
#include "framework/xmlLoader.h"
#include "services/kxStatistic.h"

namespace {

// The stored keys keep the letters the saves were written with.
const char* const kActivated = "questwacactivated";
const char* const kCompleted = "questcomplited";
const char* const kCompletedOnLevel = "questcompliteonlevel";
const char* const kAwardReceived = "questawardrecieved";

// Sums are taken in long long and narrowed only here: two tasks needing 2000000000 each add up to
// 4000000000, which is kept as 2147483647 instead of wrapping to a negative number.
int clampedSum(long long value) { return int(std::clamp(value, (long long)INT_MIN, (long long)INT_MAX)); }

}  // namespace

bool Quest::init(const std::string& path, const std::string& name) {
    name_ = name;
    // Read before the file is opened, so even a quest whose file has no root still knows that its
    // award was given.
    awardReceived_ = UserData::shared().get(kAwardReceived + name_, 0) != 0;
    const pugi::xml_node root = xmlLoader::getDoc(path)->document_element();
    if (!root) return true;
    iconPath_ = root.attribute("iconpath").as_string();
    descPath_ = root.attribute("descpath").as_string();
    awardsIcons_ = root.attribute("awardsicons").as_string();
    caption_ = root.attribute("caption").as_string();
    desc_ = root.attribute("desc").as_string();
    character_ = root.attribute("character").as_string();
    showProgress_ = root.attribute("showprogress").as_bool(true);

    Factory& factory = Factory::shared();
    for (pugi::xml_node element : root.children("task")) {
        auto task = factory.build<QuestTask>(element.attribute("type").as_string());
        if (!task) continue;
        task->load(element);
        tasks_.push_back(task);
    }
    for (pugi::xml_node element : root.children("award")) {
        auto award = factory.build<QuestAward>(element.attribute("type").as_string());
        if (!award) continue;
        award->load(element);
        awards_.push_back(award);
    }
    return true;
}

bool Quest::isWasActivated() const { return UserData::shared().get(kActivated + name_, false); }

void Quest::onActive() {
    // The stored flag is the guard, not a member: after a restart the quest is activated again,
    // and a second onActivate() would set counters such as QuestTaskGear's back to 0.
    if (isWasActivated()) return;
    UserData& user = UserData::shared();
    user.write(kActivated + name_, true);
    for (auto& task : tasks_) task->onActivate();
    user.save();
}

bool Quest::isComplite() {
    done_ = 0;
    needed_ = 0;
    if (!isWasActivated()) return false;
    long long done = 0, needed = 0;
    bool complete = true;
    for (auto& task : tasks_) {
        int d = 0, n = 0;
        task->progress(d, n);
        done += d;
        needed += n;
        // Each task judges itself, because the sums can mislead: 12 of 10 and 3 of 5 add up to 15
        // of 15 while the second task is still open. Without tasks, an activated quest is
        // complete.
        complete = task->isComplite() && complete;
    }
    done_ = clampedSum(done);
    needed_ = clampedSum(needed);
    if (!complete) return false;

    UserData& user = UserData::shared();
    // The stored value only limits the writes and the statistic to the first completion; the
    // answer comes from the tasks on each call.
    if (user.get(kCompleted + name_, 0) == 0) {
        user.write(kCompleted + name_, 1);
        if (user.get(kCompletedOnLevel + name_, 0) == 0)
            user.write(kCompletedOnLevel + name_, user.level_getCountPassed());
        user.save();
        ParamCollection params;
        params["name"] = name_;
        kxStatistic::accumulate("quest_complite", params, true);
    }
    return true;
}

bool Quest::award() {
    if (awardReceived_) return true;
    if (!isComplite()) return false;
    // Nothing is given while one award cannot be: a retry after freeing
    // room must not pay the others twice.
    for (auto& award : awards_) {
        if (!award->canApply()) {
            award->apply();  // offers the room it lacks
            return false;
        }
    }
    for (auto& award : awards_)
        if (!award->apply()) return false;
    awardReceived_ = true;
    UserData& user = UserData::shared();
    user.write(kAwardReceived + name_, 1);
    user.save();
    ParamCollection params;
    params["name"] = name_;
    kxStatistic::accumulate("quest_award", params, true);
    return true;
}

int Quest::getAwardValue(size_t index) const {
    const QuestAward* award = getAward(index);
    return award ? award->getValue() : 0;
}
