#pragma once
// InventoryScene: the scene of the inventory screen, pushed over the map:
// its main layer is the InventoryLayer of "ini/inventory/layer.xml", with
// the score bar "ini/scores_inventory.xml" on top of it.
//   auto scene = InventoryScene::create();
//   scene->setOpacityShadowFade(0);
//   eng::Director::getInstance().pushScene(scene);
#include "framework/SmartScene.h"
#include "inventoryscreen/InventoryLayer.h"

class InventoryScene : public SmartScene {
public:
    static eng::IntrusivePtr<InventoryScene> create() { return eng::make<InventoryScene>(); }
    // False when the layout gives no inventory layer.
    bool init() override;

    InventoryLayer* getInventoryLayer() const { return dynamic_cast<InventoryLayer*>(getMainLayer()); }

private:
    using SmartScene::init;
};
