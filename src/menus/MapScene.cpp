#include "menus/MapScene.h"

#include "menus/MapLayer.h"

bool MapScene::init() {
    auto layer = MapLayer::create();
    if (!layer || !SmartScene::init(layer)) return false;
    // The map's score bar (gold, fuel, time) joins the main group when it lands.
    return true;
}

void MapScene::onEnter() {
    SmartScene::onEnter();
    // The daily award is offered here once the rewards land.
}

MapLayer* MapScene::getMapLayer() const { return dynamic_cast<MapLayer*>(getMainLayer()); }
