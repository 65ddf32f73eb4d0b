#include "gamescene/Tutorial.h"

#include <algorithm>
#include <cmath>

#include "app/SmartScene.h"
#include "battle/ScoreCounter.h"
#include "battle/WaveGenerator.h"
#include "data/UserData.h"
#include "engine/Director.h"
#include "framework/NodePath.h"
#include "framework/ParamCollection.h"
#include "framework/ScreenAnchor.h"
#include "framework/ValueConvert.h"
#include "framework/ValueSyntax.h"
#include "framework/xmlLoader.h"
#include "gamescene/GameLayer.h"
#include "gamescene/GearStock.h"
#include "gamescene/MenuPlacement.h"
#include "gamescene/TutorialManager.h"
#include "services/kxStatistic.h"

namespace {

eng::Node* sceneNode(const std::string& path) {
    eng::Node* scene = eng::Director::getInstance().getRunningScene();
    return scene ? getNodeByPath(scene, path) : nullptr;
}

}  // namespace

void Tutorial::bookProperties() {
    xmlLoader::bookProperty("autopos", kAutoPos);
    xmlLoader::bookProperty("parent", kParent);
    xmlLoader::bookProperty("asblockinglayer", kAsBlockingLayer);
    xmlLoader::bookProperty("closebytap", kCloseByTap);
    xmlLoader::bookProperty("nexttutorial", kNextTutorial);
    xmlLoader::bookProperty("shopgift", kShopGift);
    xmlLoader::bookProperty("blockgamelayer", kBlockGameLayer);
    xmlLoader::bookProperty("excludetower", kExcludeTower);
    xmlLoader::bookProperty("unexcludetower", kUnexcludeTower);
    xmlLoader::bookProperty("addgold", kAddGold);
    xmlLoader::bookProperty("minsilver", kMinSilver);
    xmlLoader::bookProperty("wavespause", kWavesPause);
    xmlLoader::bookProperty("addgears", kAddGears);
}

bool Tutorial::init() { return eng::Layer::init() && NodeExt::init(); }

void Tutorial::onEnter() {
    eng::Layer::onEnter();
    keepBubbleOnScreen();
    scheduleUpdate();
}

void Tutorial::update(float) { keepBubbleOnScreen(); }

// The bubble's box at its full size (its own appearing scale aside), from
// its layout position, moved onto the screen in this layer's space.
void Tutorial::keepBubbleOnScreen() {
    constexpr float kMargin = 12;
    eng::Node* bubble = getChildByName("bubble");
    if (!bubble) return;
    if (!bubbleHomeKnown_) {
        bubbleHome_ = bubble->getPosition();
        bubbleHomeKnown_ = true;
    }
    const eng::Rect extent = childrenExtent(bubble);
    const eng::AffineTransform toWorld = getNodeToWorldTransform();
    const eng::Rect onScreen = toWorld.applyToRect(eng::Rect(bubbleHome_ + extent.origin, extent.size));
    const eng::Vec2 shift = shiftOntoScreen(onScreen, eng::Director::getInstance().getVisibleSize(), kMargin);
    const float sx = std::fabs(toWorld.a), sy = std::fabs(toWorld.d);
    if (sx <= 0 || sy <= 0) return;
    bubble->setPosition(bubbleHome_ + eng::Vec2(shift.x / sx, shift.y / sy));
}

bool Tutorial::setProperty(int number, const std::string& value) {
    GameLayer* battle = GameLayer::getInstance();
    switch (number) {
        case xmlLoader::kPos: {
            // Added to where the tutorial window already is.
            const ScreenPoint point = strToScreenPoint(value);
            setPosition(getPosition() + point.at(eng::Director::getInstance().getDesignResolutionSize()));
            screenAnchor::keep(*this, point);
            return true;
        }
        case kAutoPos:
            if (eng::Node* node = sceneNode(value)) setPosition(getPosition() + node->getPosition());
            return true;
        case kParent:
            if (eng::Node* node = sceneNode(value)) attachTo(node);
            return true;
        case kAsBlockingLayer:
            if (strToBool(value)) pushAsBlockingLayer();
            return true;
        case kCloseByTap: setCloseByTap(strToBool(value)); return true;
        case kNextTutorial: next_ = value; return true;
        case kShopGift: UserData::shared().write("shopgift", value); return true;
        case kBlockGameLayer:
            if (battle) battle->setEnabled(!strToBool(value));
            return true;
        case kExcludeTower:
            if (battle) battle->excludeTower(value);
            return true;
        case kUnexcludeTower:
            if (battle) battle->unExcludeTower(value);
            return true;
        case kAddGold: return true;
        case kMinSilver: {
            ScoreCounter& scores = ScoreCounter::shared();
            const int amount = std::max(scores.getMoney(kScoreBattleMoney), strToInt(value));
            scores.setMoney(kScoreBattleMoney, amount, true);
            return true;
        }
        case kWavesPause:
            if (strToBool(value)) {
                WaveGenerator::shared().pause();
            } else {
                WaveGenerator::shared().resume();
            }
            return true;
        case kAddGears:
            if (GearStock* stock = TutorialManager::shared().getGearStock()) addGears(ParamCollection(value), *stock);
            return true;
        default: return NodeExt::setProperty(number, value);
    }
}

// A node inside this tutorial cannot become its parent.
void Tutorial::attachTo(eng::Node* parent) {
    if (parent == getParent() || isSelfOrAncestorOf(parent)) return;
    eng::IntrusivePtr<Tutorial> keep(this);
    if (getParent()) removeFromParent(false);
    parent->addChild(keep);
}

void Tutorial::pushAsBlockingLayer() {
    auto* scene = dynamic_cast<SmartScene*>(eng::Director::getInstance().getRunningScene());
    if (!scene) return;
    eng::IntrusivePtr<Tutorial> keep(this);
    if (getParent()) removeFromParent(false);
    scene->pushLayer(keep, true);
}

void Tutorial::setCloseByTap(bool on) {
    eng::EventDispatcher& events = eng::Director::getInstance().getEventDispatcher();
    if (!on) {
        events.removeEventListenersForTarget(this);
        tapListener_.reset();
        return;
    }
    if (tapListener_) return;
    tapListener_ = eng::EventListenerTouchOneByOne::create();
    tapListener_->setSwallowTouches(true);
    tapListener_->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return touchBegan(t, e); };
    tapListener_->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { touchEnded(t, e); };
    events.addEventListenerWithSceneGraphPriority(tapListener_, this);
}

MenuCallback Tutorial::get_callback_by_description(const std::string& name) {
    if (name == "select_end1") return [this](eng::Ref* sender) { cb_selectEnd(sender, 1); };
    if (name == "select_end2") return [this](eng::Ref* sender) { cb_selectEnd(sender, 2); };
    return nullptr;
}

bool Tutorial::touchBegan(eng::Touch*, eng::Event*) { return true; }

void Tutorial::touchEnded(eng::Touch*, eng::Event*) {
    eng::IntrusivePtr<Tutorial> keep(this);
    TutorialManager::shared().close(this);
}

void Tutorial::cb_selectEnd(eng::Ref*, int n) {
    eng::IntrusivePtr<Tutorial> keep(this);
    UserData::shared().write("selecthystoryend", n);
    UserData::shared().save();
    TutorialManager::shared().close(this);
    ParamCollection params;
    params["answer"] = toStr(n);
    kxStatistic::accumulate("hystory_choose_end", params, true);
}
