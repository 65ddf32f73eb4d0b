#include "menus/BattleLauncher.h"

#include "app/SceneBuilder.h"
#include "app/SmartScene.h"
#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "framework/LayerExt.h"

// Until the battle screen lands: an empty battle layer that returns to the
// map on the back key.
eng::IntrusivePtr<eng::Scene> createBattleScene(int, GameMode, uint64_t) {
    auto layer = LayerExt::create();
    layer->setName("battle");
    layer->setDispatchKeyBack(false);
    auto keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [](eng::KeyCode key, eng::Event*) {
        if (key != eng::KeyCode::Back) return;
        if (auto map = buildScene("map")) eng::Director::getInstance().replaceScene(map);
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, layer.get());
    return SmartScene::create(layer);
}
