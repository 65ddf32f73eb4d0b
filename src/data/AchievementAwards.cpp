#include "data/AchievementAwards.h"

#include <set>

#include "data/ScoreCounter.h"
#include "data/Achievements.h"
#include "data/UserData.h"
#include "framework/Language.h"
#include "framework/MacroScope.h"
#include "framework/ValueConvert.h"
#include "framework/xmlLoader.h"

namespace {

std::string paidKey(const std::string& name) { return "achievement_paid_" + name; }

}  // namespace

bool AchievementAwards::isPaid(const std::string& name) { return UserData::shared().get(paidKey(name), 0) != 0; }

int AchievementAwards::pay(const std::string& name) {
    const Achievements::Info info = Achievements::shared().info(name);
    if (info.event.empty() || info.progress < info.value || info.award <= 0 || isPaid(name)) return 0;
    // The mark goes in before the gold, so that the gold's save holds both.
    UserData::shared().write(paidKey(name), 1);
    ScoreCounter::shared().addMoney(kScoreGold, info.award, true);
    return info.award;
}

int AchievementAwards::payReached() {
    std::set<std::string> names;
    Achievements::shared().fetch(names);
    int total = 0;
    for (const std::string& name : names) total += pay(name);
    return total;
}

std::string AchievementAwards::note(const std::string& name, int gold) {
    Language& language = Language::shared();
    MacroScope macros{{"achievement_title", language.string("achievement_" + name, 10)}, {"gold", toStr(gold)}};
    return xmlLoader::macros::parse(language.string("achievement_paid_note", 10));
}
