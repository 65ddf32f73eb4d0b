#include "menus/MenuTypes.h"

#include "dialogs/WikiLayer.h"
#include "framework/Factory.h"
#include "gamescene/GamePauseLayer.h"
#include "gamescene/GameScene.h"
#include "menus/SceneBuilder.h"
#include "menus/SettingsLayer.h"

void bookMenuTypes() {
    Factory::shared().book<WikiLayer>("wikiunits");
    // The battle's screens lead to the map and open the settings window
    // through these.
    GameScene::BuildMap = [] { return buildScene("map"); };
    GamePauseLayer::OpenSettings = [] { SettingsLayer::open(); };
}
