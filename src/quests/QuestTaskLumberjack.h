#pragma once
// QuestTaskLumberjack ("lumberjack"): the player has cleared that many
// decorations off battlefields (the user data "questlumberjackcounter").
//   <task type="lumberjack" count="15"/>
#include "quests/QuestTask.h"

class QuestTaskLumberjack : public QuestTask {
public:
    static eng::IntrusivePtr<QuestTaskLumberjack> create() { return eng::make<QuestTaskLumberjack>(); }
    bool init() { return true; }

    void load(const pugi::xml_node& node) override;
    void progress(int& done, int& needed) const override;

private:
    int count_ = 0;
};
