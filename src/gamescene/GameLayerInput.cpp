// The battle screen's touches: pan and zoom go to the scroller; a finger
// that comes up where it went down (within 50 map points) taps a unit or a
// tower place.
#include <algorithm>

#include "battle/Unit.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "framework/ImageManager.h"
#include "framework/ValueConvert.h"
#include "gamescene/GameLayer.h"
#include "gamescene/MenuCreateTower.h"
#include "gamescene/MenuDig.h"
#include "gamescene/MenuTower.h"
#include "gamescene/TowerPlace.h"
#include "gamescene/TutorialEvents.h"

namespace {

// The counter is shared by every layer and lives as long as the process, so numbers keep rising
// from one battle to the next. The first one handed out is 1.
int32_t nextTouchSequence() {
    static int32_t counter = 0;
    return ++counter;
}

// Compared strictly with the distance between where the finger went down and came up: 49.9 is
// still a tap, 50 is not.
constexpr float kTapMoveLimit = 50;
constexpr float kFarAway = 4194304;

}  // namespace

// Picks the nearest unit whose own touch circle holds the point. A wide circle only makes a unit
// eligible, the distance decides: at 40 from a unit with radius 50 and 20 from one with radius 30,
// the second wins. On equal distances the earlier child stays. Null when no circle holds the point
// or there is no object layer.
Unit* GameLayer::getUnitInLocation(const eng::Vec2& point) const {
    Unit* best = nullptr;
    float bestDistance = kFarAway;
    if (!objects_) return nullptr;
    for (auto& child : objects_->getChildren()) {
        auto* unit = dynamic_cast<Unit*>(child.get());
        if (!unit) continue;
        const std::string& r = unit->getParamCollection().get("menutowerradiusactivete", "");
        const float radius = r.empty() ? 50.f : strToFloat(r);
        // The circle's centre is raised above the unit's position by its tower height, and the
        // point must be in map coordinates.
        const float d = point.distance(unit->getPosition() + eng::Vec2(0, unit->getTowerHeight()));
        if (d < radius && d < bestDistance) {
            best = unit;
            bestDistance = d;
        }
    }
    return best;
}

void GameLayer::onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (!enabled_) return;
    // Counts calls, not fingers, just as onTouchesEnded takes off one per call. It is raised
    // before the scroller is asked, so a gesture the scroller takes is balanced too.
    ++activeTouches_;
    if (scroller_->touchesBegan(touches)) return;
    for (eng::Touch* touch : touches) {
        if (!touch) continue;
        if (Unit* unit = getUnitInLocation(screenToMap(touch->getLocation()))) {
            // Remembers which unit was under the finger when it went down. onTouchesEnded clicks
            // only if the same unit is there when it comes up.
            touchInfo& info = touches_[unsigned(touch->getId())];
            info.node = unit;
            info.touch = touch;
            info.sequence = nextTouchSequence();
        }
    }
}

void GameLayer::onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (!enabled_) return;
    scroller_->touchesMoved(touches);
}

// A cancelled touch must settle the same count and records as an ended one, so it takes the same
// path.
void GameLayer::onTouchesCancelled(const std::vector<eng::Touch*>& touches, eng::Event* event) {
    onTouchesEnded(touches, event);
}

void GameLayer::onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event*) {
    // A drop asked for while the layer was blocked must not fall at a later touch.
    if (!enabled_ || activeTouches_ == 0) {
        pendingBonus_ = {};
        return;
    }
    // The scroller has the first say: if it took the gesture as its own, nothing is tapped and a
    // waiting drop is given up.
    if (scroller_->touchesEnded(touches)) {
        pendingBonus_ = {};
        dispatchTutorial(EventMapDragged);
    } else if (playbackSpeed_) {
        // A replay plays by itself: a tap makes nothing.
        pendingBonus_ = {};
    } else {
        createPendingBonus();
        for (eng::Touch* touch : touches) {
            if (!touch) continue;
            // A finger that went down on no unit has no record yet, so this makes one with an
            // empty node. Such a touch never matches a unit found below and counts as an empty
            // touch, even if it comes up on a unit.
            touchInfo& info = touches_[unsigned(touch->getId())];
            if (!info.touch) {
                info.touch = touch;
                info.sequence = nextTouchSequence();
            }
            // Both ends are converted now, through the same view, so their distance is in map
            // points and the tap limit covers fewer screen pixels when zoomed out.
            const eng::Vec2 loc = screenToMap(touch->getLocation());
            const eng::Vec2 start = screenToMap(touch->getStartLocation());
            Unit* unit = getUnitInLocation(loc);
            if (start.distance(loc) < kTapMoveLimit) {
                if (unit && unit == info.node.get()) {
                    onClickByObject(unit);
                } else {
                    if (towerMenu_) towerMenu_->disappearance();
                    onEmptyTouch(touch->getLocation());
                }
                if (digMenu_) digMenu_->disappearance();
                markTowerPlaceOnLocation(loc);
            }
            // Outside the tap test on purpose of order: a finger that moved too far for a tap
            // still clears the selection if it comes up over no unit.
            if (!unit) selectedUnit_.reset();
        }
    }
    // Runs after all three branches. A record left behind would give a later touch with the same
    // id the old unit.
    for (eng::Touch* touch : touches)
        if (touch) touches_.erase(unsigned(touch->getId()));
    activeTouches_ = std::max(activeTouches_, 1) - 1;
}

// A box asked for a drop at the touch's point; a refused drop leaves the
// box's stock and cooldown as they were.
void GameLayer::createPendingBonus() {
    // The request is taken out and the field emptied before anything is created, so one request is
    // used at most once, whether the board accepts or refuses it.
    PendingBonus bonus = std::move(pendingBonus_);
    pendingBonus_ = {};
    if (bonus.name.empty()) return;
    if (board_.createBonusItem(bonus.point, bonus.name) && bonus.box) bonus.box->itemWasCreated(bonus.name);
}

void GameLayer::onClickByObject(Unit* unit) {
    if (!unit || !unit->isNodeEnabled()) return;
    unit->runEvent("onClick");
    // A unit set to 3 touches runs "ontouchesend" on the third click; from then on the count stays
    // 0 and the event is not run again.
    if (unit->getTouches() > 0) {
        unit->setTouches(unit->getTouches() - 1);
        if (unit->getTouches() == 0) unit->runEvent("ontouchesend");
    }
    const UnitType type = unit->getType();
    if (type != UnitType::tower && type != UnitType::base) return;
    const bool showMenu = strToBool(unit->getParamCollection().get("showmenu", "yes"));
    // A second tap on the selected unit, or a tap on one whose "showmenu" is off, goes to the
    // other branch and deselects.
    if (showMenu && unit != selectedUnit_.get()) {
        if (towerMenu_) {
            towerMenu_->disappearance();
            towerMenu_->setUnit(unit);
            towerMenu_->appearance();
            if (type == UnitType::base && towerMenu_->getSellButton()) towerMenu_->getSellButton()->setVisible(false);
        }
        selectedUnit_ = unit;
    } else {
        if (selectedUnit_) selectedUnit_->runEvent("ondeselect");
        if (towerMenu_) towerMenu_->disappearance();
        selectedUnit_.reset();
    }
    // Reached on deselecting as well as selecting, but only for towers and bases.
    dispatchTutorial("level_selecttower");
}

void GameLayer::onEmptyTouch(const eng::Vec2& screenPoint) {
    auto marker = ImageManager::shared().sprite("images::gamescene/empty_touch.png");
    if (!marker) return;
    marker->setPosition(screenPoint);
    marker->setScale(0);
    addChild(marker, 9);
    // The two actions run side by side for half a second: the marker grows from nothing while it
    // fades to half, then the sequence removes it.
    marker->runAction(eng::Sequence::create(eng::ScaleTo::create(0.5f, 1.0f), eng::RemoveSelf::create()));
    marker->runAction(eng::FadeTo::create(0.5f, 128));
}

// Sends a whole touch through the dispatcher, so it takes the same path as a finger. The began
// must come first, since an end with no active touch is ignored; with equal points the distance is
// 0, which is within the tap limit.
void GameLayer::tap(const eng::Vec2& screenPoint) {
    eng::EventDispatcher& events = eng::Director::getInstance().getEventDispatcher();
    events.dispatchTouchesBegan({{0, screenPoint}});
    events.dispatchTouchesEnded({{0, screenPoint}});
}
