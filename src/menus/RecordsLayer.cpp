/*
 * Fills the records page once, while it is being initialised: the two best-result labels first,
 * then the badge row, then the achievement list. Both the row and the list work the same way,
 * setting macros for one entry and loading a small layout that reads them. Each part looks its
 * node up by name and is skipped when the layout lacks it, so a layout may leave parts out. The
 * two counters record how many items and plates were really built.
 */
#include "menus/RecordsLayer.h"

#include <set>

#include "battle/ChallengeRules.h"
#include "data/Achievements.h"
#include "data/ChallengeBadges.h"
#include "data/LevelParams.h"
#include "data/EndlessRecord.h"
#include "engine/Label.h"
#include "framework/MacroScope.h"
#include "framework/ScrollMenu.h"
#include "framework/Text.h"
#include "framework/ValueConvert.h"
#include "framework/xmlLoader.h"
#include "services/GameServices.h"

namespace {

// The endless level whose best the page shows.
constexpr int kEndlessLevel = 100;

}  // namespace

bool RecordsLayer::init(const std::string& path) {
    if (!LayerExt::init()) return false;
    NodeExt::load(path);
    if (auto* record = dynamic_cast<eng::Label*>(getChildByPath("record")))
        record->setString(toStr(LocalGameServices::bestRecord()));
    if (auto* endless = dynamic_cast<eng::Label*>(getChildByPath("endless")))
        endless->setString(toStr(EndlessRecord::best(kEndlessLevel)));
    showBadges();
    auto* list = dynamic_cast<ScrollMenu*>(getChildByPath("achievements"));
    // A layout without the list still gives a valid page, with the labels and badges already
    // filled.
    if (!list) return true;
    Achievements& table = Achievements::shared();
    // The set puts the names in alphabetical order, so the items keep the same order on every
    // opening.
    std::set<std::string> names;
    table.fetch(names);
    for (const std::string& name : names) {
        const Achievements::Info info = table.info(name);
        // Either source is enough: an unlock already recorded, or progress that has reached the
        // goal.
        const bool done = LocalGameServices::isUnlocked(name) || info.progress >= info.value;
        // The shown progress is capped at the goal, so 30 of 25 reads "25 / 25". The macros must
        // be set before the item is loaded below.
        MacroScope macros{{"achievement_name", name},
                          {"achievement_icon", info.icon},
                          {"achievement_progress", toStr(std::min(info.progress, info.value)) + " / " + toStr(info.value)},
                          {"achievement_done", toStr(done)},
                          {"achievement_notdone", toStr(!done)},
                          {"achievement_award", toStr(info.award)}};
        auto item = eng::dynamicPointerCast<kxMenuItem>(xmlLoader::load_node("ini/layers/records_item.xml"));
        if (item) {
            item->setName(name);
            list->addItem(item);
            ++shown_;
        }
    }
    // Aligned once, after the last item is in.
    list->align(list->getAlignedColums());
    return true;
}

void RecordsLayer::showBadges() {
    eng::Node* row = getChildByName("badges");
    if (!row) return;
    std::vector<uint64_t> levels;
    LevelParams::shared().fetch(levels);
    std::vector<eng::IntrusivePtr<eng::Node>> plates;
    for (uint64_t index : levels) {
        const LevelParams& params = LevelParams::shared();
        if (params.isBonus(index)) continue;
        const std::vector<ChallengeRules> offered = ChallengeRules::ofLevel(int(index));
        if (offered.empty()) continue;
        MacroScope macros{{"level_number", toStr(int(index) + 1)}};
        // The plate has two fixed slots. With one challenge offered, slot 2 gets "no" for both won
        // and open, so it shows neither state.
        for (size_t n = 0; n < 2; ++n) {
            const bool won = n < offered.size() && ChallengeBadges::has(int(index), offered[n].id);
            macros.set("badge_won" + toStr(int(n + 1)), toStr(won));
            macros.set("badge_open" + toStr(int(n + 1)), toStr(n < offered.size() && !won));
        }
        if (auto plate = xmlLoader::load_node("ini/layers/records_badges.xml")) {
            plate->setName("level_" + toStr(int(index)));
            // The number is no text to translate.
            if (auto* number = dynamic_cast<Text*>(plate->getChildByName("number"))) number->useLocation(false);
            plates.push_back(plate);
        }
    }
    for (size_t i = 0; i < plates.size(); ++i) {
        // Centres the row on its node: three plates stand at -72, 0 and 72, two at -36 and 36. The
        // count must be final first, hence the separate loop.
        const float x = (float(i) - float(plates.size() - 1) / 2) * kBadgePlateStep;
        plates[i]->setPosition(eng::Vec2(x, 0));
        row->addChild(plates[i]);
    }
    plates_ = plates.size();
}
