/*
 * Compares a tower's stored best upgrade with the wanted level; upgrades made before the quest
 * opened count as well.
 */
#include "quests/QuestTaskTowerUpgrade.h"

#include "data/UserData.h"

void QuestTaskTowerUpgrade::load(const pugi::xml_node& node) {
    tower_ = node.attribute("tower").as_string();
    level_ = node.attribute("level").as_int(0);
}

void QuestTaskTowerUpgrade::progress(int& done, int& needed) const {
    done = UserData::shared().get("towermaxupgrade" + tower_, 0);
    needed = level_;
}
