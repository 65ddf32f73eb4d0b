#include "app/SceneBuilder.h"

#include "menus/LevelLoadingScene.h"
#include "menus/MapScene.h"

eng::IntrusivePtr<eng::Scene> buildScene(const std::string& name) {
    if (name == "map") return MapScene::create();
    if (name == "game0") return LevelLoadingScene::create(0, kGameModeNormal);
    // "inventory" joins here with the inventory screens.
    return {};
}
