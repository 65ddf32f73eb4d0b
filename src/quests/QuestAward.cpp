#include "quests/QuestAward.h"

#include <algorithm>
#include <climits>

#include "data/ScoreCounter.h"
#include "data/Trade.h"
#include "framework/ValueConvert.h"
#include "framework/xmlLoader.h"

namespace {

// The attribute after macro expansion, doubled; kept inside int.
int amount(const pugi::xml_node& node, const char* name) {
    const long long value = strToInt(xmlLoader::macros::parse(node.attribute(name).as_string()));
    return int(std::clamp(value * 2, (long long)INT_MIN, (long long)INT_MAX));
}

}  // namespace

void QuestAward::load(const pugi::xml_node& node) {
    // Crystals and gold pay the same currency, so each counts once here.
    const long long gold = (long long)amount(node, "crystal") + amount(node, "gold");
    crystal_ = int(std::clamp(gold, (long long)INT_MIN, (long long)INT_MAX));
    silver_ = amount(node, "silver");
}

bool QuestAward::apply() {
    // Each currency the award holds is its own payment; a part of 0 pays nothing.
    if (crystal_ != 0) Trade::pay(kScoreGold, crystal_).run();
    if (silver_ != 0) Trade::pay(kScoreBattleMoney, silver_).run();
    return true;
}

int QuestAward::getValue() const { return crystal_ != 0 ? crystal_ : silver_; }

int QuestAward::getAwardType() const { return crystal_ != 0 ? kGold : kSilver; }
