#include "menus/RecordsLayer.h"

#include <set>

#include "data/Achievements.h"
#include "data/EndlessRecord.h"
#include "engine/Label.h"
#include "framework/MacroScope.h"
#include "framework/ScrollMenu.h"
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
    auto* list = dynamic_cast<ScrollMenu*>(getChildByPath("achievements"));
    if (!list) return true;
    Achievements& table = Achievements::shared();
    std::set<std::string> names;
    table.fetch(names);
    for (const std::string& name : names) {
        const Achievements::Info info = table.info(name);
        const bool done = LocalGameServices::isUnlocked(name) || info.progress >= info.value;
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
    list->align(list->getAlignedColums());
    return true;
}
