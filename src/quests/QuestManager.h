#pragma once
// QuestManager: the quests not yet awarded and which of them are open.
// The tree "ini/quests/tree.xml" names every quest with the quests whose
// award must come first and the number of passed levels it waits for:
//   <quests>
//     <quest name="first_steps"/>
//     <quest name="woodcutter" after="first_steps" level="2"/>
//     <quest name="smith" after="woodcutter,first_steps" level="4"/>
//   </quests>
// A name in "after" that names no held quest (awarded, or unknown) does
// not hold a quest back. Every rebuild tells `observer`.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/Observer.h"
#include "framework/Singlton.h"
#include "quests/Quest.h"

class QuestManager : public Singlton<QuestManager> {
    friend class Singlton<QuestManager>;

public:
    using QuestPtr = eng::IntrusivePtr<Quest>;

    // Drops awarded quests, opens those whose conditions hold, tells the observer.
    void rebuildQuests();
    void dispatch() { rebuildQuests(); }
    // The open quests in name order.
    void getActiveQuests(std::vector<QuestPtr>& list) const;
    // The held quest of that name; null when none.
    Quest* getQuest(const std::string& name) const;
    bool isActive(const std::string& name) const { return active_.count(name) != 0; }
    // Starts again from the files and the user data (after it was cleared).
    void clear();

    Observer<QuestManager, void()> observer;

private:
    struct Entry {
        QuestPtr quest;
        std::vector<std::string> after;
        int level = 0;
    };

    QuestManager() = default;
    void onCreate() override;

    std::map<std::string, Entry> quests_;
    std::set<std::string> active_;
};
