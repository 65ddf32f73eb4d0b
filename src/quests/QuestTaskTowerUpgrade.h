#pragma once
// QuestTaskTowerUpgrade ("towerupgrade"): a tower family has been upgraded
// to a level in some battle (the user data "towermaxupgrade" + tower).
//   <task type="towerupgrade" tower="cannon" level="3"/>
#include <string>

#include "quests/QuestTask.h"

class QuestTaskTowerUpgrade : public QuestTask {
public:
    static eng::IntrusivePtr<QuestTaskTowerUpgrade> create() { return eng::make<QuestTaskTowerUpgrade>(); }
    bool init() { return true; }

    void load(const pugi::xml_node& node) override;
    void progress(int& done, int& needed) const override;

private:
    std::string tower_;
    int level_ = 0;
};
