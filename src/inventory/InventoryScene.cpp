#include "inventory/InventoryScene.h"

#include "framework/ImageManager.h"
#include "framework/xmlLoader.h"
#include "menus/ScoreLayer.h"

namespace {

// The atlases the screen's pictures come from; a scope that has one
// already keeps it.
void loadAtlases() {
    ImageManager& images = ImageManager::shared();
    images.load_plist("images/images.plist", "images");
    images.load_plist("images/uniticons.plist", "uniticons");
}

}  // namespace

bool InventoryScene::init() {
    loadAtlases();
    auto layer = eng::dynamicPointerCast<InventoryLayer>(xmlLoader::load_node("ini/inventory/layer.xml"));
    if (!layer || !SmartScene::init(layer)) return false;
    layer->prepare();
    pushLayer(ScoreLayer::create("ini/scores_inventory.xml"), false);
    return true;
}
