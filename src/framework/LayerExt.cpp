/*
 * Gives a layer its life cycle: an "appearance" event on entering, a "disappearance" event on
 * closing, and closing by the back key or a "close" callback. Both ways of closing meet in
 * disappearance().
 */
#include "framework/LayerExt.h"

#include "framework/SmartScene.h"
#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/InstantActions.h"
#include "framework/KeyTable.h"
#include "framework/xmlLoader.h"

bool LayerExt::init() {
    if (!eng::Layer::init()) return false;
    setContentSize(eng::Size(0, 0));
    auto listener = eng::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](eng::KeyCode key, eng::Event* event) {
        // Asks the key table at each release, so rebound back keys work here too.
        if (dispatchKeyBack_ && KeyTable::shared().is("back", key, KeyTable::modifiersOf(event))) disappearance(false);
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void LayerExt::onEnter() {
    eng::Layer::onEnter();
    if (appearancePending_) {
        // Cleared before the event runs, so entering again does not replay it by itself.
        appearancePending_ = false;
        appearance();
    }
}

void LayerExt::appearance() { runEvent("appearance"); }

void LayerExt::disappearance(bool force) {
    if (!force && !isRunning()) return;
    // When the event runs, removing the layer is left to its actions.
    if (runEvent("disappearance")) return;
    // Removal goes through an action rather than happening inside the caller, which may be this
    // layer's own key listener.
    runAction(eng::CallFunc::create([this] { removeFromParent(true); }));
}

MenuCallback LayerExt::get_callback_by_description(const std::string& description) {
    if (description == "close") return [this](eng::Ref*) { disappearance(false); };
    static const std::string kPushLayer = "pushlayer:";
    if (description.compare(0, kPushLayer.size(), kPushLayer) == 0) {
        std::string file = description.substr(kPushLayer.size());
        // The file is loaded at each call, giving a fresh layer; nothing happens if loading fails
        // or the running scene is no SmartScene.
        return [file](eng::Ref*) {
            auto layer = eng::dynamicPointerCast<eng::Layer>(xmlLoader::load_node(file));
            auto* scene = dynamic_cast<SmartScene*>(eng::Director::getInstance().getRunningScene());
            if (layer && scene) scene->pushLayer(layer, true);
        };
    }
    return NodeExt::get_callback_by_description(description);
}

// Stops at the nearest scene above; the result is null when there is none or it is of another
// class.
SmartScene* LayerExt::getSmartScene() const {
    eng::Node* node = getParent();
    while (node && !dynamic_cast<eng::Scene*>(node)) node = node->getParent();
    return dynamic_cast<SmartScene*>(node);
}
