#include "framework/EventScene.h"

#include "engine/Director.h"

std::function<eng::IntrusivePtr<eng::Scene>(const std::string&)> EventScene::GetScene;

void EventScene::execute(NodeExt*) {
    eng::Director& director = eng::Director::getInstance();
    if (action_ == "pop") {
        director.popScene();
        return;
    }
    eng::IntrusivePtr<eng::Scene> scene = GetScene ? GetScene(scene_) : nullptr;
    // An unknown name gives no scene; showing nothing would leave the
    // director without a scene, so the request is dropped.
    if (!scene) return;
    if (action_ == "push") {
        director.pushScene(scene);
    } else if (action_ == "replace") {
        director.replaceScene(scene);
    }
}

void EventScene::setParam(const std::string& name, const std::string& value) {
    if (name == "action") {
        action_ = value;
    } else if (name == "scene") {
        scene_ = value;
    } else {
        EventBase::setParam(name, value);
    }
}

std::string EventScene::getParam(const std::string& name) {
    if (name == "action") return action_;
    if (name == "scene") return scene_;
    return {};
}
