/*
 * Holds the quests whose award is still due and works out which of them are open. onCreate() fills
 * quests_ from the tree file, then rebuildQuests() derives active_ from that map and the number of
 * passed levels. An awarded quest leaves the map, and its absence is what releases the quests that
 * name it in "after".
 */
#include "quests/QuestManager.h"

#include "framework/SplitText.h"
#include "data/UserData.h"
#include "framework/xmlLoader.h"

void QuestManager::onCreate() {
    UserData::ProgressReloaded.add(UserData::kQuestsListener, [] {
        if (QuestManager::isCreated()) QuestManager::shared().clear();
    });
    const pugi::xml_node root = xmlLoader::getDoc("ini/quests/tree.xml")->document_element();
    for (pugi::xml_node element : root.children()) {
        if (element.type() != pugi::node_element) continue;
        const std::string name = element.attribute("name").as_string();
        if (name.empty()) continue;
        QuestPtr quest = Quest::create("ini/quests/" + name + ".xml", name);
        if (!quest || quest->isAwardRecieved()) continue;
        Entry entry;
        entry.quest = quest;
        // A quest naming itself would wait forever, since it stays in quests_ until it is awarded.
        for (const std::string& before : splitText(element.attribute("after").as_string(), ','))
            if (!before.empty() && before != name) entry.after.push_back(before);
        entry.level = element.attribute("level").as_int(0);
        quests_[name] = std::move(entry);
    }
    rebuildQuests();
}

void QuestManager::rebuildQuests() {
    // Awarded quests go first, so that their followers can open in this same pass.
    for (auto it = quests_.begin(); it != quests_.end();) {
        if (it->second.quest->isAwardRecieved()) it = quests_.erase(it);
        else ++it;
    }
    const int passed = UserData::shared().level_getCountPassed();
    std::set<std::string> active;
    for (const auto& [name, entry] : quests_) {
        if (passed < entry.level) continue;
        bool waiting = false;
        for (const std::string& before : entry.after) waiting = waiting || quests_.count(before) != 0;
        if (!waiting) active.insert(name);
    }
    // active_ still holds the previous set here, so only newly opened quests get onActive(). The
    // observer is told after the replacement and sees the new set.
    for (const std::string& name : active)
        if (active_.count(name) == 0) quests_[name].quest->onActive();
    active_ = std::move(active);
    observer.pushevent();
}

void QuestManager::getActiveQuests(std::vector<QuestPtr>& list) const {
    for (const std::string& name : active_) {
        auto it = quests_.find(name);
        if (it != quests_.end()) list.push_back(it->second.quest);
    }
}

Quest* QuestManager::getQuest(const std::string& name) const {
    auto it = quests_.find(name);
    return it == quests_.end() ? nullptr : it->second.quest.get();
}

void QuestManager::clear() {
    quests_.clear();
    active_.clear();
    onCreate();
}
