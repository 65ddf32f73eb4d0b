#pragma once
// QuestTaskGear ("gear"): gear of a kind found or merged since the quest
// opened, at a level or above. The gear screens count each find and merge
// per kind and level in the user data: "QuestTaskGearFind" + kind for
// level 0, "QuestTaskGearFind" + kind + level for levels 1 to 9 (and
// "QuestTaskGearUpgrade" likewise); the task sums its levels up to 9.
//   <task type="gear" event="upgrade" name="power" level="3" count="2"/>
// A level above 9 is never reached.
#include <string>

#include "quests/QuestTask.h"

class QuestTaskGear : public QuestTask {
public:
    static constexpr int kTopLevel = 9;

    static eng::IntrusivePtr<QuestTaskGear> create() { return eng::make<QuestTaskGear>(); }
    bool init() { return true; }

    void load(const pugi::xml_node& node) override;
    void progress(int& done, int& needed) const override;
    bool isComplite() const override;
    // The counters start from 0 when the quest opens.
    void onActivate() override;

    // The counter of one kind and level ("find" or "upgrade"); empty for a
    // level the quests do not count.
    static std::string counterKey(const std::string& event, const std::string& kind, int level);
    // Raises that counter by one.
    static void count(const std::string& event, const std::string& kind, int level);

private:
    std::string event_;
    std::string name_;
    int level_ = 0;
    int count_ = 1;
};
