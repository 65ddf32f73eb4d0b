/*
 * Joins the goals listed in the XML with the progress stored for the player, then counts events
 * against them. process() updates the table and the user data together and announces the goals
 * that this call completed. Because progress is held in both places, a change made to the user
 * data elsewhere shows up only after clear() has read the table again.
 */
#include "data/Achievements.h"

#include "documents/DocumentLoader.h"
#include "data/UserData.h"
#include "framework/ValueSyntax.h"

#include <algorithm>
#include <climits>
#include <vector>

void Achievements::onCreate() {
    UserData& user = UserData::shared();
    DocPtr doc = loadDoc("ini/achievements.xml");
    for (pugi::xml_node element : doc->document_element().children()) {
        if (element.type() != pugi::node_element) continue;
        const std::string name = element.attribute("name").as_string();
        // The name is where the progress is kept; without one there is none.
        if (name.empty()) continue;
        Info info;
        info.desc = element.attribute("desc").as_string();
        info.icon = std::string("images/achievements/") + element.attribute("icon").as_string();
        info.event = element.attribute("event").as_string();
        info.award = element.attribute("award").as_int(0);
        info.value = element.attribute("value").as_int(0);
        info.pos = strToPoint(element.attribute("pos").as_string());
        info.progress = user.get(name, 0);
        // Items are keyed by name, so a later element with the same name replaces the earlier one.
        items_[name] = std::move(info);
    }
}

void Achievements::process(const std::string& event, int count) {
    UserData& user = UserData::shared();
    std::vector<std::string> reached;
    for (auto& [name, info] : items_) {
        // A finished goal is passed over, so its progress stops growing and it is not announced
        // again.
        if (info.event != event || info.progress >= info.value) continue;
        // The sum is made in 64 bits and then clamped, so a huge count cannot overflow. Progress
        // is not cut at the target: 480 plus 30 against a target of 500 is stored as 510.
        info.progress = int(std::clamp((long long)info.progress + count, (long long)INT_MIN, (long long)INT_MAX));
        user.write(name, info.progress);
        if (info.progress >= info.value) reached.push_back(name);
    }
    // Told after the walk, so that a callback may use the table freely.
    for (const std::string& name : reached) {
        obtained.pushevent(name);
        if (callback_) callback_(name);
    }
}

void Achievements::fetch(std::set<std::string>& names) const {
    for (const auto& entry : items_) names.insert(entry.first);
}

Achievements::Info Achievements::info(const std::string& name) const {
    auto it = items_.find(name);
    return it == items_.end() ? Info{} : it->second;
}

void Achievements::clear() {
    items_.clear();
    onCreate();
}
