/*
 * Joins the parts by setting callbacks and adding listeners, so neither side has to call the other
 * directly. A reached achievement goes to two listeners, told apart by the ids 0 and 1.
 */
#include "app/ServiceLinks.h"

#include "framework/ScreenNote.h"
#include "data/AchievementAwards.h"
#include "data/Achievements.h"
#include "framework/Language.h"
#include "framework/ValueConvert.h"
#include "framework/xmlLoader.h"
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
    Achievements::shared().obtained.add(1, [](const std::string& name) {
        // The payment comes before the Language check: without texts only the note is dropped, not
        // the gold. A result of 0 shows no note.
        const int gold = AchievementAwards::pay(name);
        if (gold > 0 && Language::isCreated()) ScreenNote::show(AchievementAwards::note(name, gold));
    });
    // Achievements reached before they paid their gold pay it now.
    AchievementAwards::payReached();
    InventoryNotices::rebuildQuests = [] { QuestManager::shared().dispatch(); };
}
