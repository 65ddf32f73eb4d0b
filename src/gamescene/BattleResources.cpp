#include "gamescene/BattleResources.h"

#include <string>

#include "framework/ImageManager.h"
#include "framework/xmlLoader.h"

void loadBattleResources() {
    for (const char* atlas : {"images", "units", "splash", "tesla_lighting", "effects"})
        ImageManager::shared().load_plist(std::string("images/") + atlas + ".plist", atlas);
    pugi::xml_node sounds = xmlLoader::getDoc("ini/sounds.xml")->document_element();
    for (pugi::xml_node sound : sounds.children("sound")) {
        const std::string name = sound.attribute("name").as_string();
        if (!name.empty() && xmlLoader::macros::get(name).empty())
            xmlLoader::macros::set(name, sound.attribute("value").as_string());
    }
}
