// The fixed tables under ini/: the tower catalogue, the campaign, the
// starting gold, achievements, the parameter table, sounds, the gear tables,
// the battle parameters, the chest's rewards, the quest tree, the
// services' settings and the key bindings; and the language settings under lang/.
#include <map>

#include "lint/vocabulary/Vocabularies.h"

namespace lintVocabulary {

const Vocabulary* table(const std::string& file) {
    static const std::map<std::string, Vocabulary> tables = {
        {"ini/towers.xml", Vocabulary(R"(
.                              digcost
laboratory_upgrade             value
*                              name:tower
*/in_inventory                 value
*/cost                         value
*/costlab                      value
*/sell                         value
*/minlevel                     value
*/availabledForBuild           value
*/desc                         value:textkey
*/laboratories_params          dmg rng spd
)")},
        {"ini/levels.xml", Vocabulary(R"(
.
*                              index:level star1 star2 star3 starhard starshard excludetext chests bonus unlockregion
)")},
        {"ini/realgold.xml", Vocabulary(R"(
.
default                        value
)")},
        {"ini/achievements.xml", Vocabulary(R"(
.
*                              name desc:textkey icon:achievementicon event award value pos
)")},
        // Sections and keys are free; only the texts of the keys are read.
        {"ini/database.xml", Vocabulary(R"(
.
**
)")},
        {"ini/sounds.xml", Vocabulary(R"(
.
*                              name value:file
)")},
        {"ini/gearparams.xml", Vocabulary(R"(
.                              maxlevel inventorycapacity inventoryexpand
timeupgrade                    value v*
timeextract                    value v*
timeattach                     value v*
costupgrade                    value v*
costcell                       value v*
powers
powers/*                       value v*
probabilities
probabilities/*                value v*
base
base/*                         v
)")},
        {"ini/gameparams.xml", Vocabulary(R"(
.
*                              name value
)")},
        // A chest's rewards: an award class by "type" and what it reads.
        {"ini/chest.xml", Vocabulary(R"(
.
awards
awards/*                       type:type probability gold crystal silver name level count
)")},
        {"ini/quests/tree.xml", Vocabulary(R"(
.
*                              name after level
)")},
        {"ini/services.xml", Vocabulary(R"(
.
*                              name value
)")},
        // The desktop's key bindings.
        {"ini/keys.xml", Vocabulary(R"(
.
key                            action key:key
)")},
        // The first element holds the list and the rules; rules are named
        // after the moments, which are free.
        {"ini/tutorial/tutorials.xml", Vocabulary(R"(
.
*
*/list
*/list/*                       filename:layout after count forced dispatched
*/events
*/events/run
*/events/run/*                 value
*/events/close
*/events/close/*               value
)")},
        {"lang/lang.xml", Vocabulary(R"(
.                              default force
*                              *
)")},
    };
    auto it = tables.find(file);
    return it == tables.end() ? nullptr : &it->second;
}

}  // namespace lintVocabulary
