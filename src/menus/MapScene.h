#pragma once
// MapScene: the campaign map's scene; its main layer is the MapLayer, with
// the map's score bar beside it.
#include "framework/SmartScene.h"

class MapLayer;

class MapScene : public SmartScene {
public:
    static eng::IntrusivePtr<MapScene> create() { return eng::make<MapScene>(); }
    bool init() override;
    void onEnter() override;

    MapLayer* getMapLayer() const;
};
