/*
 * Plays a queue of pictures, with the removal of each layer as the signal for the next. init fills
 * layers_ and pushes its front; onLayerPushed starts the fades, which end by removing the layer;
 * onLayerPoped then drops the front and pushes the next one, or runs the completion when none is
 * left. While the splash runs, the front of layers_ is the picture on screen, and skip relies on
 * that.
 */
#include "app/SplashScene.h"

#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/FileUtils.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "framework/ImageManager.h"
#include "framework/ScreenAnchor.h"
#include "framework/Strech.h"
#include "framework/ValueConvert.h"

eng::IntrusivePtr<SplashScene> SplashScene::create(const std::string& folder, std::function<void()> completion) {
    return eng::make<SplashScene>(folder, std::move(completion));
}

bool SplashScene::init(const std::string& folder, std::function<void()> completion) {
    if (!completion) return false;
    completion_ = std::move(completion);
    // Numbers must run without a gap: with splash1, splash2 and splash4 only the first two are
    // shown.
    for (int n = 1;; ++n) {
        const std::string path = folder + "/splash" + toStr(n) + ".jpg";
        if (!eng::FileUtils::getInstance().isFileExist(path)) break;
        auto layer = eng::Layer::create();
        if (auto picture = ImageManager::shared().sprite(path)) {
            // Covering the screen from its centre, at any size.
            screenAnchor::reapply(*picture, "strech", true, [](eng::Node& self) {
                Strech cover;
                cover.mode = Strech::kMax;
                cover.size = eng::Director::getInstance().getDesignResolutionSize();
                strechNode(&self, cover);
            });
            screenAnchor::place(*picture, ScreenPoint{{0.5f, 0.5f}, {}});
            layer->addChild(picture);
        }
        layers_.push_back(layer);
    }
    if (layers_.empty()) return false;
    // The base scene starts on an empty layer; the pictures are pushed on top of it.
    if (!SmartScene::init(eng::Layer::create())) return false;
    pushLayer(layers_.front(), true);
    listenForSkip();
    return true;
}

void SplashScene::listenForSkip() {
    auto& dispatcher = eng::Director::getInstance().getEventDispatcher();
    auto touches = eng::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        skip();
        return true;
    };
    dispatcher.addEventListenerWithSceneGraphPriority(touches, this);
    auto keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](eng::KeyCode key, eng::Event*) {
        if (key == eng::KeyCode::Space || key == eng::KeyCode::Enter || key == eng::KeyCode::Escape) skip();
    };
    dispatcher.addEventListenerWithSceneGraphPriority(keys, this);
}

void SplashScene::skip() {
    // Also keeps a late tap or key from running the completion a second time.
    if (layers_.empty()) return;
    // Only the picture on screen is left; taking it away ends the splash
    // through the same closing as its own fade-out.
    layers_.erase(std::next(layers_.begin()), layers_.end());
    // This reference keeps the layer alive while onLayerPoped takes it out of layers_ during the
    // removal.
    eng::IntrusivePtr<eng::Layer> shown = layers_.front();
    shown->stopAllActions();
    shown->removeFromParent();
}

void SplashScene::onLayerPushed(eng::Layer* layer) {
    // The fades act on the layer, which draws nothing itself; cascading passes its opacity on to
    // the picture.
    layer->setCascadeOpacityEnabled(true);
    layer->setOpacity(0);
    layer->runAction(eng::Sequence::create({eng::FadeIn::create(1.0f), eng::DelayTime::create(2.0f),
                                            eng::FadeOut::create(1.0f), eng::RemoveSelf::create()}));
}

void SplashScene::onScreenSizeChanged(const eng::Size& from, const eng::Size& to) {
    for (const auto& layer : layers_) {
        if (!layer->getParent()) layer->followScreenSize(from, to);
    }
    SmartScene::onScreenSizeChanged(from, to);
}

void SplashScene::onLayerPoped(eng::Layer*) {
    // The shown picture leaves the queue before the test: of two pictures, the first removal
    // leaves one to push, the second leaves none and completes.
    if (!layers_.empty()) layers_.pop_front();
    if (!layers_.empty()) {
        pushLayer(layers_.front(), true);
        return;
    }
    completion_();
}
