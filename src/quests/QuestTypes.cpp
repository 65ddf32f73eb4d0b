/*
 * Maps tag strings to concrete quest classes in the shared Factory, so that code holding only a
 * tag can build the matching task or award; the call has to come before the first build of these
 * tags.
 */
#include "quests/QuestTypes.h"

#include "framework/Factory.h"
#include "quests/QuestAward.h"
#include "quests/QuestAwardGear.h"
#include "quests/QuestTaskComliteLevels.h"
#include "quests/QuestTaskEquipment.h"
#include "quests/QuestTaskGear.h"
#include "quests/QuestTaskLumberjack.h"
#include "quests/QuestTaskTowerUpgrade.h"

void bookQuestTypes() {
    Factory& factory = Factory::shared();
    factory.book<QuestTaskEquipment>("equipment");
    factory.book<QuestTaskTowerUpgrade>("towerupgrade");
    factory.book<QuestTaskLumberjack>("lumberjack");
    factory.book<QuestTaskGear>("gear");
    factory.book<QuestTaskComliteLevels>("complitelevels");
    factory.book<QuestAward>("award");
    factory.book<QuestAwardGear>("awardgear");
}
