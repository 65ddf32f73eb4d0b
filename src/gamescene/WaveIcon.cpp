/*
 * Marks a route's entry point near the screen edge and turns a tap or a run-out countdown into one
 * callback. init builds the button, arrow and ring; update then places the icon each frame, shows
 * it once the cooldown is over and advances two clocks. elapsed_ rules the visibility and is
 * reported to the callback, while countdown_ drives the ring and the automatic call. Both ways of
 * calling meet in on_click, where called_ lets just the first one through.
 */
#include "gamescene/WaveIcon.h"

#include <algorithm>

#include "battle/Direction.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/EaseActions.h"
#include "engine/IntervalActions.h"
#include "framework/ImageManager.h"
#include "gamescene/GameLayer.h"
#include "gamescene/MenuPlacement.h"

eng::IntrusivePtr<WaveIcon> WaveIcon::create(const eng::Vec2& routePoint, float duration, float cooldown,
                                             Callback callback, UnitLayer layer) {
    eng::IntrusivePtr<WaveIcon> icon(new WaveIcon());
    if (!icon->init(routePoint, duration, cooldown, std::move(callback), layer)) return nullptr;
    return icon;
}

bool WaveIcon::init(const eng::Vec2& routePoint, float duration, float cooldown, Callback callback, UnitLayer) {
    if (!eng::Menu::init()) return false;
    setPosition(0, 0);
    callback_ = std::move(callback);
    routePoint_ = routePoint;
    duration_ = duration;
    // With a duration of 20 and a cooldown of 5 the icon appears after 5 seconds, its ring then a
    // quarter full.
    showTime_ = std::min(cooldown, duration);

    icon_ = kxMenuItem::create("images::gamescene/wave_direction1.png", [this](eng::Ref* s) { on_click(s); });
    auto arrowSprite = ImageManager::shared().sprite("images::gamescene/wave_direction2.png");
    auto barSprite = ImageManager::shared().sprite("images::gamescene/wave_direction3.png");
    if (!icon_ || !arrowSprite || !barSprite) return false;
    icon_->setName("icon");
    addChild(icon_);

    const eng::Size size = icon_->getContentSize();
    const eng::Vec2 centre(size.width / 2, size.height / 2);
    // The sprite sits 35 to the side of this centred node, so rotating the node swings the arrow
    // around the icon.
    arrow_ = eng::Node::create();
    arrow_->setPosition(centre);
    icon_->addChild(arrow_, -1);
    arrowSprite->setPosition(35, 0);
    arrow_->addChild(arrowSprite);

    bar_ = eng::ProgressTimer::create(barSprite.get());
    if (!bar_) return false;
    bar_->setType(eng::ProgressTimer::Type::Radial);
    bar_->setPosition(centre);
    icon_->addChild(bar_, 1);

    arrowSprite->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::EaseInOut::create(eng::MoveBy::create(0.5f, eng::Vec2(10, 0)), 2.0f),
                              eng::EaseInOut::create(eng::MoveBy::create(0.5f, eng::Vec2(-10, 0)), 2.0f))));
    icon_->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::EaseInOut::create(eng::ScaleBy::create(0.5f, 1.05f), 2.0f),
                              eng::EaseInOut::create(eng::ScaleBy::create(0.5f, 1 / 1.05f), 2.0f))));

    // Without a countdown update leaves the ring alone, so it is set full here and the wave waits
    // for a tap.
    bar_->setPercentage(duration_ == 0 ? 100.f : 0.f);
    setVisible(false);
    update(0);
    scheduleUpdate();
    return true;
}

void WaveIcon::on_click(eng::Ref*) {
    if (called_) return;
    called_ = true;
    // The callback may drop the last outside reference to the icon; this one keeps it alive until
    // the call returns.
    eng::IntrusivePtr<WaveIcon> self(this);
    if (callback_) callback_(this, elapsed_, duration_);
}

void WaveIcon::update(float dt) {
    eng::Vec2 p = routePoint_;
    if (GameLayer* layer = GameLayer::getInstance()) p = layer->mapToScreen(routePoint_);
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow: a width of 280 would give 130 against 150.
    eng::Vec2 q(std::clamp(p.x, 150.f, std::max(150.f, visible.width - 150)),
                std::clamp(p.y, 100.f, std::max(100.f, visible.height - 100)));
    // An entry near the bottom-left corner would put the icon on the skill
    // box's button (or its open panel): the icon steps off it.
    if (GameLayer* layer = GameLayer::getInstance()) {
        std::vector<eng::Rect> skills;
        // A bounding box is in the parent's space, so the parent's transform takes it to world
        // space for the comparison.
        auto keepClear = [&skills](const eng::Node* node) {
            skills.push_back(node->getParent()->getNodeToWorldTransform().applyToRect(node->getBoundingBox()));
        };
        for (const auto& box : layer->getSkillBoxes()) {
            // "open" and "close" share one spot; the panel only while shown.
            if (eng::Node* button = box->getChildByName("open")) keepClear(button);
            if (eng::Node* panel = box->getChildByName("panel"); panel && panel->isVisible()) keepClear(panel);
        }
        q = placeMenuOnScreen(childrenExtent(this), q, visible, skills);
    }
    if (arrow_) arrow_->setRotation(getDirectionByVector(p - q));
    setPosition(q);
    setVisible(elapsed_ > showTime_);
    elapsed_ += dt;
    if (duration_ > 0) {
        countdown_ += dt;
        if (bar_) bar_->setPercentage(std::min(100.f, countdown_ / duration_ * 100.f));
        if (countdown_ >= duration_) on_click(nullptr);
    }
}

// Ends the cooldown early, whatever the flag. countdown_ stays as it is, so the ring and the
// automatic call keep their time.
void WaveIcon::setActive(bool) { elapsed_ = std::max(elapsed_, showTime_); }
