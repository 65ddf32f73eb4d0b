// Macros that code sets around the loading of a file, so a layout may use
// them although no data file defines them. The macros of ini/sounds.xml and
// those set at start-up are known without this list.
#include "lint/vocabulary/Vocabularies.h"

namespace lintVocabulary {

const std::vector<std::string>& runtimeMacros() {
    static const std::vector<std::string> names = {
        // start-up and the language
        "sound_dir", "sound_ext", "music_dir", "music_ext", "MOBILE_visible", "PLATFORM_PC", "PLATFORM_MOBILE",
        "fullscreen", "LOCALE", "LOCALE_DIR",
        // battle screen
        "scores", "position", "infoicon_posx", "infoicon_posy", "*_enabled", "index", "*_radiusforcreate",
        "*_radius",
        // victory window
        "gear*", "level*", "gearvisible*", "tower_*",
        // campaign map and launch window
        "ratemebutton_visible", "fuel_for_level", "flag_delay_appearance", "flag_position", "star_visible*", "badge_visible*",
        "predelay", "level_index", "map_index", "flag_number", "daily_award_*",
        // shops and dialogs
        "*_level", "cost", "gearname", "gearlevel", "dontask_visible", "to_pos_x", "to_pos_y", "money_count",
        "awardtype_scores", "awardtype_gear", "money_type", "money_icon",
        // quests
        "award_icon*", "award_text*", "award_visible*", "quest_*",
        // records page
        "achievement_*", "badge_won*", "badge_open*", "level_number",
        // the unit encyclopaedia
        "wiki_*",
        // numbers the screens put into texts of lang/
        "wave", "waves", "gold", "time", "done", "needed", "value",
    };
    return names;
}

}  // namespace lintVocabulary
