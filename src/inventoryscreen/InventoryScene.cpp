#include "inventoryscreen/InventoryScene.h"

#include "framework/ImageManager.h"
#include "framework/xmlLoader.h"
#include "dialogs/ScoreLayer.h"

namespace {

// The atlases the screen's pictures come from, unless the game has them
// already (the title registers its atlases for the whole run).
void loadAtlases() {
    ImageManager& images = ImageManager::shared();
    for (const char* atlas : {"images", "uniticons"}) {
        if (!images.hasAtlas(atlas)) images.load_plist(std::string("images/") + atlas + ".plist", atlas);
    }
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
