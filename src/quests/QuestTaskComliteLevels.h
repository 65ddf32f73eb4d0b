#pragma once
// QuestTaskComliteLevels ("complitelevels"): that many of the passed
// campaign levels were won in normal mode with at least that many stars.
//   <task type="complitelevels" count="5" stars="3"/>
#include "quests/QuestTask.h"

class QuestTaskComliteLevels : public QuestTask {
public:
    static eng::IntrusivePtr<QuestTaskComliteLevels> create() { return eng::make<QuestTaskComliteLevels>(); }
    bool init() { return true; }

    void load(const pugi::xml_node& node) override;
    void progress(int& done, int& needed) const override;

private:
    int count_ = 0;
    int stars_ = 0;
};
