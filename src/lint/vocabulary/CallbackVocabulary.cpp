// The callback names the screens answer (each class answers its own and
// hands the rest to the class it derives from), so a button whose callback
// no class answers is found before a player presses it and nothing happens.
// A name ending in ":" or "_" is a prefix: "buy:bonusitem_bomb", "lang_ru".
// A developer who teaches a screen a new callback adds its name here.
#include "lint/vocabulary/Vocabularies.h"

namespace lintVocabulary {

const std::vector<std::string>& callbacks() {
    static const std::vector<std::string> names = {
        // every scriptable node and layer
        "runevent:", "openurl:", "close", "pushlayer:",
        // title, settings and profiles
        "settings", "credits", "rate", "userprofile:", "lang_", "sound_on", "sound_off", "music_on", "music_off",
        "fullscreen_on", "fullscreen_off", "screenmode", "clearud",
        // campaign map
        "back", "dailyaward", "garage", "game", "wiki", "showunitinfo", "exit", "shopgear", "itemshop",
        "itemshop2", "rateme", "records", "openalllevels", "quest_up", "quest_down", "gamemode",
        // dialogs, rewards and the rate-me window
        "ok", "cancel", "dontask", "never", "later", "award", "awardlock", "get", "open",
        // shops
        "buy:", "buy5:", "buy10:", "upgrade:", "info:", "scrollup", "scrolldown",
        // inventory
        "slot:", "selectunit:", "unitinfo", "expand",
        // battle: tower menus, pause, victory, ending choice
        "upgrade", "sell", "showinfo", "pause", "resume", "restart", "quit", "timefast", "timenorm", "info1",
        "info2", "info3", "select_end1", "select_end2", "replay_watch", "replay_save",
        // units
        "push_event:",
    };
    return names;
}

bool answersCallback(const std::string& name) {
    for (const std::string& known : callbacks()) {
        const char last = known.back();
        if (last == ':' || last == '_') {
            if (name.compare(0, known.size(), known) == 0) return true;
        } else if (name == known) {
            return true;
        }
    }
    return false;
}

}  // namespace lintVocabulary
