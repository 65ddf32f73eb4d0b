#include "gamescene/BattleResources.h"

#include <string>

#include "engine/FileUtils.h"
#include "framework/ImageManager.h"
#include "framework/xmlLoader.h"

void loadBattleResources() {
    // An atlas the data does not have is left alone: registering it would
    // hide the one start-up may register under the same name later.
    for (const char* atlas : {"images", "units", "splash", "tesla_lighting", "effects"}) {
        const std::string plist = std::string("images/") + atlas + ".plist";
        if (eng::FileUtils::getInstance().isFileExist(plist)) ImageManager::shared().load_plist(plist, atlas);
    }
    pugi::xml_node sounds = xmlLoader::getDoc("ini/sounds.xml")->document_element();
    for (pugi::xml_node sound : sounds.children("sound")) {
        const std::string name = sound.attribute("name").as_string();
        if (!name.empty() && xmlLoader::macros::get(name).empty())
            xmlLoader::macros::set(name, sound.attribute("value").as_string());
    }
}
