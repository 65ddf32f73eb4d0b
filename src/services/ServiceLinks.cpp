/*
 * Fills three hooks with lambdas that look up their target when called, so a service or collector
 * installed later is still the one reached. Accumulate and rebuildQuests are assigned and replace
 * an earlier hook, while obtained gains a listener.
 */
#include "services/ServiceLinks.h"

#include "data/Achievements.h"
#include "framework/EventStatisticAccumulate.h"
#include "inventory/InventoryNotices.h"
#include "quests/QuestManager.h"
#include "services/GameServices.h"
#include "services/kxStatistic.h"

void connectServices() {
    EventStatisticAccumulate::Accumulate = [](const std::string& event, const ParamCollection& params, bool push) {
        kxStatistic::accumulate(event, params, push);
    };
    Achievements::shared().obtained.add(0, [](const std::string& name) {
        GameServices::current().unlockAchievement(name);
    });
    InventoryNotices::rebuildQuests = [] { QuestManager::shared().dispatch(); };
}
