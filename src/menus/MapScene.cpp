/*
 * Builds the scene around a MapLayer, adds the score bar, and offers the daily award on entering.
 */
#include "menus/MapScene.h"

#include "data/UserData.h"
#include "menus/EveryDayAward.h"
#include "menus/MapLayer.h"
#include "dialogs/ScoreLayer.h"

bool MapScene::init() {
    auto layer = MapLayer::create();
    if (!layer || !SmartScene::init(layer)) return false;
    // Pushed here, the bar is already in the scene when MapLayer::clearView looks for it on first
    // entry.
    pushLayer(ScoreLayer::create("ini/scores_map.xml"), false);
    return true;
}

void MapScene::onEnter() {
    SmartScene::onEnter();
    // The daily award waits until the tutorial has shown the quests.
    if (UserData::shared().get("tutorialmap_quest_1", 0) >= 1) {
        if (auto award = EveryDayAward::create(false)) pushLayer(award, true);
    }
}

MapLayer* MapScene::getMapLayer() const { return dynamic_cast<MapLayer*>(getMainLayer()); }
