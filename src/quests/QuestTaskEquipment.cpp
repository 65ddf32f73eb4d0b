/*
 * Counts the pairs of listed tower and gear kind that are met by what the towers wear at the
 * moment of asking, so the progress can also fall.
 */
#include "quests/QuestTaskEquipment.h"

#include "framework/SplitText.h"
#include "framework/ValueConvert.h"
#include "inventory/TowerEquipment.h"

void QuestTaskEquipment::load(const pugi::xml_node& node) {
    towers_.clear();
    gears_.clear();
    for (const std::string& tower : splitText(node.attribute("towers").as_string(), ','))
        if (!tower.empty()) towers_.push_back(tower);
    for (const std::string& entry : splitText(node.attribute("gears").as_string(), ',')) {
        if (entry.empty()) continue;
        const size_t colon = entry.find(':');
        // "rate" is stored with minimum 0, "power:2" with minimum 2.
        if (colon == std::string::npos) gears_.emplace_back(entry, 0);
        else gears_.emplace_back(entry.substr(0, colon), strToInt(entry.substr(colon + 1)));
    }
}

void QuestTaskEquipment::progress(int& done, int& needed) const {
    needed = int(towers_.size() * gears_.size());
    done = 0;
    TowerEquipment& equipment = TowerEquipment::shared();
    for (const std::string& tower : towers_) {
        InventoryGear::List worn;
        equipment.getEquipment(tower, worn);
        for (const auto& [kind, level] : gears_) {
            for (const auto& item : worn) {
                if (item->getName() == kind && item->getLevel() >= level) {
                    ++done;
                    // A pair counts once: a second matching item on the same tower must not make
                    // up for a pair that is still unmet.
                    break;
                }
            }
        }
    }
}
