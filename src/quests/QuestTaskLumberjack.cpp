/*
 * Reads a running counter that activation does not reset, so decorations cleared before the quest
 * opened count too.
 */
#include "quests/QuestTaskLumberjack.h"

#include "data/UserData.h"

void QuestTaskLumberjack::load(const pugi::xml_node& node) { count_ = node.attribute("count").as_int(0); }

void QuestTaskLumberjack::progress(int& done, int& needed) const {
    done = UserData::shared().get("questlumberjackcounter", 0);
    needed = count_;
}
