#pragma once
// QuestTaskEquipment ("equipment"): every listed tower type wears gear of
// every listed kind, each at least at its level (no level: any level).
//   <task type="equipment" towers="arrow,cannon" gears="power:2,rate"/>
// needs four matches: power 2 or more and any rate on both towers.
#include <string>
#include <utility>
#include <vector>

#include "quests/QuestTask.h"

class QuestTaskEquipment : public QuestTask {
public:
    static eng::IntrusivePtr<QuestTaskEquipment> create() { return eng::make<QuestTaskEquipment>(); }
    bool init() { return true; }

    void load(const pugi::xml_node& node) override;
    void progress(int& done, int& needed) const override;

private:
    std::vector<std::string> towers_;
    std::vector<std::pair<std::string, int>> gears_;  // kind, minimum level
};
