/*
 * Keeps layers in a stack of groups in which only the top group runs, and gives each opened group
 * a shadow. pushLayer installs an exit callback on the layer; when the top layer later leaves the
 * live scene, on_layerClosed drops its group, restarts the one below and fades the shadow. The
 * active_ flag tells such a closing from the whole scene entering or leaving, when the same
 * callbacks must change nothing. Each push climbs two z-orders, which leaves a slot for the
 * shadow.
 */
#include "framework/SmartScene.h"

#include <algorithm>

#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "framework/LoaderServices.h"

eng::IntrusivePtr<SmartScene> SmartScene::create(const eng::IntrusivePtr<eng::Layer>& mainLayer) {
    return eng::make<SmartScene>(mainLayer);
}

bool SmartScene::init(const eng::IntrusivePtr<eng::Layer>& mainLayer) {
    if (!eng::Scene::init()) return false;
    shadowResource_ = "images/square.png";
    resetMainLayer(mainLayer);
    return true;
}

SmartScene::~SmartScene() {
    // Layers kept alive elsewhere must not call back into a scene that is gone.
    for (const Group& group : groups_) {
        for (const auto& member : group) member->setOnExitCallback(nullptr);
    }
}

int SmartScene::topZ() const {
    if (groups_.empty() || groups_.back().empty()) return 0;
    return groups_.back().back()->getLocalZOrder();
}

void SmartScene::resetMainLayer(const eng::IntrusivePtr<eng::Layer>& layer) {
    if (layer == mainLayer_ && mainLayer_) return;
    while (groups_.size() > 1) {
        const size_t before = groups_.size();
        // Walks a copy, because removing a live member can pop this group from groups_ in the
        // middle of the loop.
        Group top = groups_.back();
        for (const auto& member : top) member->removeFromParent(true);
        // Removals close the group only while the scene is live; otherwise
        // the group is dropped here so the loop always ends.
        if (groups_.size() == before) {
            groups_.pop_back();
            popShadow();
        }
    }
    if (mainLayer_) mainLayer_->removeFromParent(true);
    groups_.clear();
    mainLayer_ = layer;
    if (layer) {
        addChild(layer, 0);
        // The main layer gets no exit callback here, so its removal does not pass through
        // on_layerClosed.
        groups_.push_back(Group{layer});
    }
}

void SmartScene::pushLayer(const eng::IntrusivePtr<eng::Layer>& layer, bool exclusive) {
    if (!layer) return;
    const int z = topZ() + 2;
    eng::Layer* raw = layer.get();
    // Captures a plain pointer; an owning one would make the layer hold itself alive through its
    // own callback.
    layer->setOnExitCallback([this, raw] { on_layerClosed(raw); });
    addChild(layer, z);
    if (!exclusive && !groups_.empty()) {
        groups_.back().push_back(layer);
    } else {
        Group below = groups_.empty() ? Group() : groups_.back();
        // The new group is stacked before the one below is paused, so an exit callback from a
        // paused layer finds another layer on top and is ignored.
        groups_.push_back(Group{layer});
        for (const auto& member : below) {
            if (member->isRunning()) member->onExit();
        }
        pushShadow();
    }
    onLayerPushed(raw);
}

void SmartScene::raiseTopGroupAbove(int z) {
    if (groups_.size() < 2 || shadows_.empty()) return;
    // With z = 10 the shadow goes to 11 and the layers to 12; a later modal push then gets 14,
    // with its shadow at 13.
    shadows_.back()->setLocalZOrder(z + 1);
    for (const auto& member : groups_.back()) member->setLocalZOrder(z + 2);
}

void SmartScene::pushShadow() {
    const eng::Size size = eng::Director::getInstance().getDesignResolutionSize();
    // The new layer must already be in its group: a dialog at 2 puts the shadow at 1, just over a
    // main layer at 0.
    const int z = groups_.empty() ? 1 : topZ() - 1;
    eng::IntrusivePtr<eng::Sprite> shadow = loaderServices::sprite(shadowResource_);
    // Without the picture the shadow is invisible but still counted, so
    // each modal group keeps exactly one shadow.
    if (!shadow) shadow = eng::Sprite::create();
    shadow->setName("shadow");
    coverScreen(*shadow, size);
    shadow->setColor(shadowColor_);
    shadow->setOpacity(0);
    shadows_.push_back(shadow);
    addChild(shadow, z);
    // Converting a float outside the byte range to uint8_t is undefined, so the setting is clamped
    // first.
    const float opacity = std::clamp(shadowOpacity_, 0.0f, 255.0f);
    shadow->runAction(eng::FadeTo::create(shadowFade_, uint8_t(opacity)));
}

void SmartScene::coverScreen(eng::Sprite& shadow, const eng::Size& size) {
    shadow.setScale(size.width, size.height);
    shadow.setPosition(size.width / 2, size.height / 2);
}

void SmartScene::onScreenSizeChanged(const eng::Size& from, const eng::Size& to) {
    // Shadows still fading out after their group closed are children too.
    for (const auto& child : getChildren()) {
        if (child->getName() != "shadow") continue;
        if (auto* shadow = dynamic_cast<eng::Sprite*>(child.get())) coverScreen(*shadow, to);
    }
    eng::Scene::onScreenSizeChanged(from, to);
}

void SmartScene::popShadow() {
    if (shadows_.empty()) return;
    // The shadow leaves the list at once, keeping the count in step with the groups, but stays a
    // child until its fade ends.
    eng::IntrusivePtr<eng::Sprite> shadow = shadows_.back();
    shadows_.pop_back();
    shadow->runAction(eng::Sequence::create(eng::FadeOut::create(shadowFade_), eng::RemoveSelf::create()));
}

void SmartScene::on_layerClosed(eng::Layer* layer) {
    if (!active_) return;
    // The base group never closes here, and only the last layer of the top group counts as closing
    // it.
    if (groups_.size() < 2 || groups_.back().empty() || groups_.back().back().get() != layer) return;
    groups_.pop_back();
    Group resumed = groups_.back();
    for (const auto& member : resumed) {
        if (!member->isRunning()) member->onEnter();
    }
    popShadow();
    onLayerPoped(layer);
}

void SmartScene::onEnter() {
    eng::Scene::onEnter();
    // Layers of covered groups that the base call started are stopped again; active_ is still
    // false, so their exit callbacks close nothing.
    for (size_t i = 0; i + 1 < groups_.size(); ++i) {
        Group group = groups_[i];
        for (const auto& member : group) {
            if (member->isRunning()) member->onExit();
        }
    }
    if (!groups_.empty()) {
        Group top = groups_.back();
        for (const auto& member : top) {
            if (!member->isRunning()) member->onEnter();
        }
    }
    active_ = true;
}

void SmartScene::onExit() {
    // Cleared before any layer exits, so the stack survives and onEnter can restore it.
    active_ = false;
    if (!groups_.empty()) {
        Group top = groups_.back();
        for (const auto& member : top) {
            if (member->isRunning()) member->onExit();
        }
    }
    eng::Scene::onExit();
}
