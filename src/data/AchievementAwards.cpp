/*
 * Turns reached achievements into gold. pay() takes a copy of the achievement's record, decides
 * whether payment is due and runs one trade that both marks and credits it; payReached() repeats
 * that for each name in the table, and note() only builds the text to show. No state is held here:
 * target and progress come from Achievements, the paid mark from UserData.
 */
#include "data/AchievementAwards.h"

#include <set>

#include "data/ScoreCounter.h"
#include "data/Achievements.h"
#include "data/Trade.h"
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
    // An unknown name comes back as an empty Info, whose progress 0 would already meet its value
    // 0, so the test for an event is what turns it away. An item listed without an event is
    // therefore not paid either.
    const bool due = !info.event.empty() && info.progress >= info.value && !isPaid(name);
    // The mark goes in before the gold, so that the gold's save holds both.
    const TradeAnswer paid = Trade::pay(kScoreGold, info.award)
                                 .pricedAbove0()
                                 .require(due, TradeRefusal::Unavailable)
                                 .giveFirst()
                                 .give([&name] {
                                     UserData::shared().write(paidKey(name), 1);
                                     return true;
                                 })
                                 .run();
    // A refused trade counts as 0, which lets payReached() add up the results without checking
    // each one.
    return paid ? paid.cost : 0;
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
