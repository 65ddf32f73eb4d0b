/*
 * Keeps a pan position and a scale for a large content area and changes them from touches and the
 * mouse wheel. Gestures pass through zoom(), which limits the scale first and then the position
 * for that scale. The results wait in scrollPosition_ and scale_ until update() copies them to the
 * node. touchState_ counts the fingers in use, from 0 to 2, and picks between panning and
 * pinching.
 */
#include "framework/Scroller.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"

bool Scroller::init() {
    if (!eng::Layer::init()) return false;
    scale_ = getScale();
    scrollPosition_ = getPosition();
    mouse_ = eng::EventListenerMouse::create();
    mouse_->onMouseScroll = [this](eng::EventMouse* event) { onMouseScroll(event); };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(mouse_, this);
    return true;
}

void Scroller::setVisibled(const eng::Size& size) {
    visibleSize_ = size;
    setContentSize(size);
}

void Scroller::resizeView(const eng::Size& size) {
    const eng::Vec2 oldCentre(visibleSize_.width / 2, visibleSize_.height / 2);
    // The content point now at the centre of the view. With a view of 800 x 600, position (-400,
    // -300) and scale 1 it is (800, 600).
    const eng::Vec2 looked = scale_ != 0 ? (oldCentre - scrollPosition_) / scale_ : eng::Vec2();
    // A view zoomed out as far as it goes stays so; a closer one keeps its scale.
    const bool zoomedOut = contentSize_.width > 0 && contentSize_.height > 0 && scale_ <= fitScale(0) * 1.0001f;
    setVisibled(size);
    scale_ = fitScale(zoomedOut ? 0 : scale_);
    const eng::Vec2 newCentre(size.width / 2, size.height / 2);
    scrollPosition_ = fitPosition(newCentre - looked * scale_, scale_);
    // Applies the new view at once instead of at the next frame.
    update(0);
}

void Scroller::onScreenSizeChanged(const eng::Size& from, const eng::Size& to) {
    if (visibleSize_ == from) resizeView(to);
    eng::Layer::onScreenSizeChanged(from, to);
}

// A content side of zero length does not limit the scale.
float Scroller::fitScale(float scale) const {
    // The larger ratio wins so that both sides are covered: ratios of 0.5 and 0.6 give 0.6. The
    // maximum is applied last and overrides even that.
    float cover = scale;
    if (contentSize_.width > 0) cover = std::max(cover, visibleSize_.width / contentSize_.width);
    if (contentSize_.height > 0) cover = std::max(cover, visibleSize_.height / contentSize_.height);
    return std::min(maxScale_, cover);
}

// The node's scale can differ from scale_ until the next update().
eng::Vec2 Scroller::fitPosition(const eng::Vec2& point) const { return fitPosition(point, getScale()); }

eng::Vec2 Scroller::fitPosition(const eng::Vec2& point, float scale) const {
    // The position is the content's lower left corner, so 0 is its highest value. Content smaller
    // than the view is held at 0.
    return eng::Vec2(std::min(0.f, std::max(point.x, visibleSize_.width - contentSize_.width * scale)),
                     std::min(0.f, std::max(point.y, visibleSize_.height - contentSize_.height * scale)));
}

void Scroller::zoom(const eng::Vec2& point, float requested) {
    const float next = fitScale(requested);
    // Keeps the content under point in place. At x = 400, position -400 and a scale going from 1
    // to 1.5, the new position is -800, and content x 800 stays under the point. The limited scale
    // is used, so zooming against a limit does not slide the view.
    const eng::Vec2 moved = scale_ != 0 ? point + (scrollPosition_ - point) * (next / scale_) : scrollPosition_;
    scrollPosition_ = fitPosition(moved, next);
    scale_ = next;
}

void Scroller::setScroll(float scale, const eng::Vec2& point) { zoom(point, scale); }

void Scroller::onMouseScroll(eng::EventMouse* event) {
    eng::Vec2 point = event->getLocationInView();
    // Turns a y counted from the top into one counted from the bottom.
    point.y = visibleSize_.height - point.y;
    zoom(point, getScale() + event->getScrollY() * kWheelStep);
}

bool Scroller::sameTouch(const eng::IntrusivePtr<eng::Touch>& slot, const eng::Touch* touch) {
    return slot && touch && (slot.get() == touch || slot->getId() == touch->getId());
}

bool Scroller::touchesBegan(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* touch : touches) {
        if (!touch) continue;
        if (touchState_ == 0) {
            if (!firstTouch_) {
                firstTouch_ = touch;
                firstStart_ = touch->getLocation();
            } else {
                secondTouch_ = touch;
                secondStart_ = touch->getLocation();
            }
            touchState_ = 1;
            moved_ = false;
            gestureStart_ = scrollPosition_;
        } else if (touchState_ == 1) {
            // Either slot may be the empty one, since either finger of a pinch can lift first.
            // moved_ is not cleared here, so a pan that turns into a pinch still counts as moved.
            if (!firstTouch_) {
                firstTouch_ = touch;
            } else if (!secondTouch_) {
                secondTouch_ = touch;
            }
            if (!firstTouch_ || !secondTouch_) continue;
            firstStart_ = firstTouch_->getLocation();
            secondStart_ = secondTouch_->getLocation();
            touchState_ = 2;
            currentDistance_ = initialDistance_ = firstStart_.distance(secondStart_);
        }
    }
    return moved_;
}

bool Scroller::touchesMoved(const std::vector<eng::Touch*>& touches) {
    if (touchState_ == 1) {
        if (touches.empty() || !touches.front()) return moved_;
        scrollPosition_ += touches.front()->getDelta();
        // With the position itself as the centre and the same scale, zoom() does nothing but apply
        // the limits.
        zoom(scrollPosition_, scale_);
        // Measured after limiting, so pushing against the edge does not count as a scroll. Once
        // set, the flag holds until a gesture starts from state 0.
        moved_ = moved_ || gestureStart_.distance(scrollPosition_) > kMoveThreshold;
    } else if (touchState_ == 2 && firstTouch_ && secondTouch_) {
        const eng::Vec2 a = firstTouch_->getLocation(), b = secondTouch_->getLocation();
        const float distance = a.distance(b);
        // The scale follows the change since the last event: fingers going from 200 to 220 apart
        // multiply it by 1.1. A previous distance of zero leaves it alone.
        const float requested = currentDistance_ > 0 ? scale_ * distance / currentDistance_ : scale_;
        currentDistance_ = distance;
        zoom((a + b) * 0.5f, requested);
        moved_ = moved_ || std::fabs(initialDistance_ - distance) > kMoveThreshold;
    }
    return moved_;
}

bool Scroller::touchesEnded(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* touch : touches) {
        // Lifting one finger of a pinch goes back to panning with the other. If both lift in one
        // call, the loop passes from 2 through 1 to 0.
        if (touchState_ == 2) {
            if (sameTouch(firstTouch_, touch)) {
                firstTouch_.reset();
                touchState_ = 1;
            } else if (sameTouch(secondTouch_, touch)) {
                secondTouch_.reset();
                touchState_ = 1;
            }
        } else if (touchState_ == 1) {
            firstTouch_.reset();
            secondTouch_.reset();
            touchState_ = 0;
        }
    }
    return moved_;
}

void Scroller::touchesCancelled(const std::vector<eng::Touch*>&) {
    firstTouch_.reset();
    secondTouch_.reset();
    touchState_ = 0;
}

void Scroller::update(float) {
    setPosition(scrollPosition_);
    setScale(scale_);
}

void Scroller::onEnter() {
    eng::Layer::onEnter();
    scheduleUpdate();
    // setContent() and setScrollPosition() store values unchecked, so the limits are applied here
    // before the view is shown.
    zoom(scrollPosition_, scale_);
    touchState_ = 0;
}

void Scroller::onExit() {
    touchState_ = 0;
    firstTouch_.reset();
    secondTouch_.reset();
    eng::Layer::onExit();
}
