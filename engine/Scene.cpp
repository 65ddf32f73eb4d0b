/*
 * Builds scenes and layers as nodes the size of the director's visible area, and keeps them
 * filling it when the screen size changes.
 */
#include "engine/Scene.h"

#include "engine/Director.h"
#include "engine/Layer.h"

namespace eng {

IntrusivePtr<Scene> Scene::create() { return make<Scene>(); }

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

void Scene::onScreenSizeChanged(const Size& from, const Size& to) {
    // Only a scene still exactly as large as the old area follows; one given its own size keeps
    // it.
    if (getContentSize() == from) setContentSize(to);
    Node::onScreenSizeChanged(from, to);
}

IntrusivePtr<Layer> Layer::create() { return make<Layer>(); }

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

void Layer::onScreenSizeChanged(const Size& from, const Size& to) {
    if (getContentSize() == from) setContentSize(to);
    Node::onScreenSizeChanged(from, to);
}

}  // namespace eng
