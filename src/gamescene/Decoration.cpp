/*
 * Counts taps on one map ornament and pays for the last of them. setProperty() reads the counters
 * and switches touches on; the listener then converts a touch to map space and passes it to
 * onTap(), which either runs an event or pays, reports and removes the node. The listener exists
 * from the first enableTouches() call until the final tap.
 */
#include "gamescene/Decoration.h"

#include "data/BattlePayments.h"
#include "data/ScoreCounter.h"
#include "data/UserData.h"
#include "engine/Director.h"
#include "framework/ValueConvert.h"
#include "framework/checkPointInNode.h"
#include "gamescene/GameLayer.h"

eng::IntrusivePtr<Decoration> Decoration::create() {
    auto node = eng::make<Decoration>();
    if (!node) return nullptr;
    return node;
}

bool Decoration::init() { return eng::Sprite::init() && NodeExt::init(); }

void Decoration::setAction(const eng::IntrusivePtr<eng::Action>& action) {
    action_ = action;
    // A clone is run, so action_ stays an unstarted original that getAction() can hand out.
    if (action_) runAction(action_->clone());
}

bool Decoration::setProperty(const std::string& name, const std::string& value) {
    if (name == "interactive") {
        enableTouches();
        return true;
    }
    if (name == "scores") {
        scores_ = strToInt(value);
        return true;
    }
    if (name == "touches") {
        touches_ = strToInt(value);
        return true;
    }
    return NodeExt::setProperty(name, value);
}

void Decoration::enableTouches() {
    if (listener_) return;
    listener_ = eng::EventListenerTouchAllAtOnce::create();
    listener_->onTouchesEnded = [this](const std::vector<eng::Touch*>& touches, eng::Event*) {
        if (touches.empty() || !touches.front()) return;
        GameLayer* layer = GameLayer::getInstance();
        const eng::Vec2 screen = touches.front()->getLocation();
        // Without a battle layer there is no scroll to undo, so the screen point serves as the map
        // point.
        onTap(layer ? layer->screenToMap(screen) : screen, screen);
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void Decoration::onTap(const eng::Vec2& mapPoint, const eng::Vec2& screenPoint) {
    // The decoration's box is in its parent's space, the map's.
    if (!getParent() || !checkPointInNode(this, mapPoint)) return;
    // With touches="3" the counter goes 2, 1, 0: two taps run "touch" and the third clears the
    // decoration.
    --touches_;
    if (touches_ == 0) {
        // Removal from the parent may drop the last outside reference, so this one keeps the
        // object alive until the method returns.
        eng::IntrusivePtr<Decoration> self(this);
        BattlePayments::decorationCleared(scores_).run();
        GameLayer* layer = GameLayer::getInstance();
        if (layer) layer->createAddMoneyNodeForWave(scores_, screenPoint);
        UserData::shared().write("questlumberjackcounter", UserData::shared().get("questlumberjackcounter", 0) + 1);
        if (layer) layer->dispatchTutorial("decaration_activated");
        runEvent("on_touches_zero");
        if (listener_) eng::Director::getInstance().getEventDispatcher().removeEventListener(listener_.get());
        removeFromParent();
    } else {
        runEvent("touch");
    }
}
