/*
 * Runs one tutorial window: its properties arrive through setProperty and either place the window
 * in the scene or act at once on the battle, the waves, the money, the gears and the saved user
 * data. While the window is in the scene, each update lays its bubble out again so that it stays
 * readable. A tap or one of the two ending buttons hands the window to TutorialManager for
 * closing. Moving to another parent and closing can both drop references to the window, so those
 * methods hold one of their own until they finish.
 */
#include "gamescene/Tutorial.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/SmartScene.h"
#include "data/ScoreCounter.h"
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

// Null while no scene is running; callers test the result and then skip their property.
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
    if (GameLayer* battle = GameLayer::getInstance()) battle->bringLessonIntoView();
    scheduleUpdate();
}

// The bubble's extent, this layer's transform and the screen size are read afresh each frame, so a
// change in one of them moves the bubble on the next update.
void Tutorial::update(float) { keepBubbleOnScreen(); }

// The bubble's box at its full size (its own appearing scale aside), from
// its layout position (or a free place beside what it explains), moved onto
// the screen in this layer's space.
void Tutorial::keepBubbleOnScreen() {
    constexpr float kMargin = 12;
    eng::Node* bubble = getChildByName("bubble");
    if (!bubble) return;
    // The layout position is taken once, before the first move. Reading it again later would take
    // an already shifted position for the author's place, and the bubble could not return there.
    if (!bubbleHomeKnown_) {
        bubbleHome_ = bubble->getPosition();
        bubbleHomeKnown_ = true;
    }
    const eng::Rect extent = childrenExtent(bubble);
    const eng::AffineTransform toWorld = getNodeToWorldTransform();
    const eng::Size screen = eng::Director::getInstance().getVisibleSize();
    const float sx = std::fabs(toWorld.a), sy = std::fabs(toWorld.d);
    // Both scales are divisors below, so a layer scaled to nothing is left until a later frame.
    if (sx <= 0 || sy <= 0) return;
    auto boxAt = [&](const eng::Vec2& home) { return toWorld.applyToRect(eng::Rect(home + extent.origin, extent.size)); };
    // Where the author put the bubble, unless it would leave the screen or
    // cover the battle's bars and icons there: then the first of the other
    // side of what it points at, or beside the thing it explains (a tutorial
    // on a menu: the menu's buttons), that is free. With none free the
    // author's place wins, pushed back inside the screen.
    std::vector<eng::Rect> hud;
    const GameLayer* battle = GameLayer::getInstance();
    // The battle's bars count as obstacles only when this tutorial sits under the same parent as
    // the battle layer, directly or deeper.
    if (battle && battle->getParent() && battle->getParent()->isSelfOrAncestorOf(this)) hud = battleHudBoxes(*battle);
    // True means the place is not free: the box breaks the screen margin or touches a part of the
    // battle's display.
    auto covers = [&](const eng::Rect& box) {
        if (box.minX() < kMargin || box.maxX() > screen.width - kMargin) return true;
        if (box.minY() < kMargin || box.maxY() > screen.height - kMargin) return true;
        for (const eng::Rect& part : hud)
            if (part.intersectsRect(box)) return true;
        return false;
    };
    eng::Vec2 home = bubbleHome_;
    if (covers(boxAt(home)) && getParent()) {
        const eng::Rect explained =
            getParent()->getNodeToWorldTransform().applyToRect(childrenExtent(getParent()));
        const eng::Rect at = boxAt(home);
        const float gap = 2 * kMargin;
        // Moves of the author's box, in world points.
        const std::vector<eng::Vec2> moves{
            {0, explained.minY() - gap - at.maxY()},
            {explained.maxX() + gap - at.minX(), explained.midY() - at.midY()},
            {explained.minX() - gap - at.maxX(), explained.midY() - at.midY()},
            {0, explained.maxY() + gap - at.minY()},
        };
        for (const eng::Vec2& move : moves) {
            const eng::Rect box(at.origin + move, at.size);
            if (!covers(box) && !box.intersectsRect(explained)) {
                // Moves are in world points but the bubble's position is in layer units: at scale
                // 0.5, a move of 100 becomes 200.
                home = bubbleHome_ + eng::Vec2(move.x / sx, move.y / sy);
                break;
            }
        }
    }
    const eng::Vec2 shift = shiftOntoScreen(boxAt(home), screen, kMargin);
    bubble->setPosition(home + eng::Vec2(shift.x / sx, shift.y / sy));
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
            // The node's position within its own parent is added unconverted. Since pos adds too,
            // 10 from one and 200 from the other give 210.
            if (eng::Node* node = sceneNode(value)) setPosition(getPosition() + node->getPosition());
            return true;
        case kParent:
            if (eng::Node* node = sceneNode(value)) attachTo(node);
            return true;
        case kAsBlockingLayer:
            // A false value does nothing; it does not take back an earlier push.
            if (strToBool(value)) pushAsBlockingLayer();
            return true;
        case kCloseByTap: setCloseByTap(strToBool(value)); return true;
        case kNextTutorial: next_ = value; return true;
        case kShopGift: UserData::shared().write("shopgift", value); return true;
        case kBlockGameLayer:
            // The value is inverted: true disables the battle layer, false enables it again.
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
            // Raises the battle money to a floor and never lowers it: with a minimum of 500, 300
            // becomes 500 while 700 stays 700.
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
            // Without a gear stock the property is accepted and nothing is added.
            if (GearStock* stock = TutorialManager::shared().getGearStock()) addGears(ParamCollection(value), *stock);
            return true;
        default: return NodeExt::setProperty(number, value);
    }
}

// A node inside this tutorial cannot become its parent.
void Tutorial::attachTo(eng::Node* parent) {
    // Attaching to itself or to its own descendant would close a loop in the node tree; the
    // current parent needs no work.
    if (parent == getParent() || isSelfOrAncestorOf(parent)) return;
    // The old parent may hold the last reference, so this one keeps the window alive between
    // removal and adding.
    eng::IntrusivePtr<Tutorial> keep(this);
    if (getParent()) removeFromParent(false);
    parent->addChild(keep);
}

void Tutorial::pushAsBlockingLayer() {
    auto* scene = dynamic_cast<SmartScene*>(eng::Director::getInstance().getRunningScene());
    // Under another kind of scene the window stays where it is.
    if (!scene) return;
    eng::IntrusivePtr<Tutorial> keep(this);
    if (getParent()) removeFromParent(false);
    scene->pushLayer(keep, true);
}

void Tutorial::setCloseByTap(bool on) {
    eng::EventDispatcher& events = eng::Director::getInstance().getEventDispatcher();
    if (!on) {
        // This removes every listener registered for this node, not just the tap listener. The
        // reset lets a later call with true create a new one.
        events.removeEventListenersForTarget(this);
        tapListener_.reset();
        return;
    }
    // Switching on twice keeps the one listener, so a tap is not handled twice.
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

// Claiming the touch is what makes its end arrive at touchEnded, and with swallowing on it keeps
// the touch from listeners behind this window.
bool Tutorial::touchBegan(eng::Touch*, eng::Event*) { return true; }

void Tutorial::touchEnded(eng::Touch*, eng::Event*) {
    // Closing may release the window while its own listener is still running, so it is held until
    // this returns.
    eng::IntrusivePtr<Tutorial> keep(this);
    TutorialManager::shared().close(this);
}

void Tutorial::cb_selectEnd(eng::Ref*, int n) {
    eng::IntrusivePtr<Tutorial> keep(this);
    // The choice, 1 or 2, is written and saved before closing, so it is already stored when
    // whatever the close sets off runs.
    UserData::shared().write("selecthystoryend", n);
    UserData::shared().save();
    TutorialManager::shared().close(this);
    ParamCollection params;
    params["answer"] = toStr(n);
    kxStatistic::accumulate("hystory_choose_end", params, true);
}
