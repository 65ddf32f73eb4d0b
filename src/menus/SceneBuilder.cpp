/*
 * Matches the name against a fixed list and creates a new scene on every call; "game0" passes
 * index 0 and the normal mode to the loading scene.
 */
#include "menus/SceneBuilder.h"

#include "inventoryscreen/InventoryScene.h"
#include "menus/LevelLoadingScene.h"
#include "menus/MapScene.h"

eng::IntrusivePtr<eng::Scene> buildScene(const std::string& name) {
    if (name == "map") return MapScene::create();
    if (name == "game0") return LevelLoadingScene::create(0, kGameModeNormal);
    if (name == "inventory") {
        auto inventory = InventoryScene::create();
        // Dialogs over the inventory do not darken what lies below.
        if (inventory) inventory->setOpacityShadowFade(0);
        return inventory;
    }
    return {};
}
