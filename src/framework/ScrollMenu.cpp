/*
 * Turns the touches of one finger into either a press on a menu item or a drag of the whole grid.
 * The item a touch began on is kept in touched_ while the finger wanders, and selected_ holds the
 * item pressed at the moment; a drag drops both, so lifting the finger then activates nothing.
 * Each drag step limits the wished offset and moves the clipped children by what is left of it.
 * The limits come from the content size that align() measures, so align() has to run again after
 * items are added.
 */
#include "framework/ScrollMenu.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/EaseActions.h"
#include "engine/IntervalActions.h"
#include "framework/checkPointInNode.h"

bool ScrollMenu::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    setContentSize(visible);
    setClippingRect(eng::Rect(eng::Vec2(), visible));
    setClippingEnabled(false);

    listener_ = eng::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // The handlers call virtual methods, so a subclass that overrides them is reached without
    // touching the listener.
    listener_->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
    touchEnabled_ = true;
    scrollEnabled_ = false;
    return true;
}

void ScrollMenu::onScreenSizeChanged(const eng::Size& from, const eng::Size& to) {
    // A rectangle that differs from the whole old screen in place or size is left as it is.
    if (getClippingRect() == eng::Rect(eng::Vec2(), from)) setClippingRect(eng::Rect(eng::Vec2(), to));
    eng::Layer::onScreenSizeChanged(from, to);
}

// --- items ----------------------------------------------------------------------

eng::IntrusivePtr<kxMenuItem> ScrollMenu::push(const std::string& normal, const std::string& selected,
                                               const std::string& disabled, const std::string& font,
                                               const std::string& text, const MenuCallback& callback) {
    auto item = kxMenuItem::create(normal, selected, disabled, font, text, callback);
    addItem(item);
    return item;
}

eng::IntrusivePtr<kxMenuItem> ScrollMenu::push(const std::string& normal, const std::string& selected,
                                               const std::string& font, const std::string& text,
                                               const MenuCallback& callback) {
    return push(normal, selected, normal, font, text, callback);
}

eng::IntrusivePtr<kxMenuItem> ScrollMenu::push(const std::string& normal, const std::string& selected,
                                               const MenuCallback& callback) {
    return push(normal, selected, normal, {}, {}, callback);
}

eng::IntrusivePtr<kxMenuItem> ScrollMenu::push(const std::string& image, const MenuCallback& callback) {
    return push(image, image, image, {}, {}, callback);
}

// The index in items_ decides the grid cell, and among overlapping items the later one gets the
// touch. The item is not placed here; align() does that. Null is ignored.
void ScrollMenu::addItem(const eng::IntrusivePtr<kxMenuItem>& item) {
    if (!item) return;
    addChild(item);
    items_.push_back(item);
}

void ScrollMenu::removeAllItems() {
    // Runs first so that neither selected_ nor touched_ keeps hold of an item the menu has let go.
    forgetSelection();
    for (auto& item : items_) item->removeFromParent();
    items_.clear();
    setContentSize(eng::Size());
}

// With duplicate names the item added first is returned.
kxMenuItem* ScrollMenu::getItemByName(const std::string& name) const {
    for (auto& item : items_) {
        if (item->getName() == name) return item.get();
    }
    return nullptr;
}

eng::Node* ScrollMenu::pushItem(const std::string& normal, const std::string& selected, const std::string& disabled,
                                const std::string& font, const std::string& text) {
    // The returned pointer does not own the item; the reference in items_ keeps it alive until
    // removeAllItems().
    return push(normal, selected, disabled, font, text, nullptr).get();
}

void ScrollMenu::addChildNotScissor(eng::Node* child, int z) {
    Scissor<eng::Layer>::addChildNotScissor(eng::IntrusivePtr<eng::Node>(child), z);
}

// --- selection ----------------------------------------------------------------------

bool ScrollMenu::isInsideClip(const eng::Vec2& point) const {
    for (const eng::Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    const eng::Rect& clip = getClippingRect();
    // The comparisons are strict, so a point exactly on the border counts as outside.
    return point.x > clip.minX() && point.x < clip.maxX() && point.y > clip.minY() && point.y < clip.maxY();
}

// A point outside the clipping rectangle reaches nothing while the menu
// scrolls or clips: the pictures there are scrolled or cut away.
kxMenuItem* ScrollMenu::getItemForTouch(eng::Touch* touch) const {
    const eng::Vec2 point = convertToNodeSpace(touch->getLocation());
    if ((scrollEnabled_ || isClippingEnabled()) && !isInsideClip(point)) return nullptr;
    // Goes backwards so that the item added last wins where two overlap. A disabled item is passed
    // over and lets the touch through to an enabled one beneath it.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if ((*it)->isEnabled() && checkPointInNode(it->get(), point)) return it->get();
    }
    return nullptr;
}

// Null just clears the selection.
void ScrollMenu::select(kxMenuItem* item) {
    if (selected_) {
        selected_->unselected();
        selected_.reset();
    }
    if (item) {
        selected_ = item;
        item->selected();
    }
}

void ScrollMenu::unselect(kxMenuItem* item) {
    if (item) item->unselected();
    selected_.reset();
}

void ScrollMenu::activate(kxMenuItem* item) {
    // Holds the item through its own activate(), which may end up removing it from the menu. The
    // selection is cleared beforehand, so code run from there finds nothing selected.
    eng::IntrusivePtr<kxMenuItem> keep(item);
    if (selected_) {
        selected_->unselected();
        selected_.reset();
    }
    if (item) item->activate();
}

void ScrollMenu::forgetSelection() {
    // Both fields are emptied before unselected() is called, so a call back into the menu does not
    // meet the old selection.
    eng::IntrusivePtr<kxMenuItem> old = std::move(selected_);
    selected_.reset();
    touched_.reset();
    if (old) old->unselected();
}

// --- touches --------------------------------------------------------------------------

bool ScrollMenu::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (!touchEnabled_) return false;
    // isInsideClip() checks visibility too, but getItemForTouch() skips it when the menu neither
    // scrolls nor clips.
    for (const eng::Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    touched_ = getItemForTouch(touch);
    if (touched_) select(touched_.get());
    // Without scrolling the menu claims just the touches that hit an enabled item. With scrolling
    // it claims any touch inside the clip, so that a drag can start between items.
    if (!scrollEnabled_) return touched_ != nullptr;
    return isInsideClip(convertToNodeSpace(touch->getLocation()));
}

void ScrollMenu::onTouchMoved(eng::Touch* touch, eng::Event*) {
    if (!touchEnabled_) return;
    if (scrollEnabled_) {
        // The distance is taken from where the touch began, so slow movement adds up: from (100,
        // 100), reaching (100, 124) is still a press, while (100, 126) starts a drag.
        if (!scrolling_ && touch->getStartLocation().distance(touch->getLocation()) > kDragThreshold) {
            scrollBegan(touch);
            if (touched_) touched_->unselected();
            selected_.reset();
            touched_.reset();
        }
        if (scrolling_) scrollMoved(touch);
    }
    kxMenuItem* item = getItemForTouch(touch);
    if (item == selected_.get()) return;
    if (selected_) {
        selected_->unselected();
        selected_.reset();
    }
    // Sliding off the first item releases it and sliding back presses it again; other items do not
    // light up on the way. During a drag touched_ is null, so nothing gets selected.
    if (item && item == touched_.get()) select(item);
}

void ScrollMenu::onTouchEnded(eng::Touch* touch, eng::Event*) {
    if (!touchEnabled_) return;
    if (scrollEnabled_ && scrolling_) scrollEnded(touch);
    eng::IntrusivePtr<kxMenuItem> item(getItemForTouch(touch));
    // After a drag touched_ is null, so this test fails even if an item has come to lie under the
    // finger.
    if (item && item == touched_) {
        touched_.reset();
        activate(item.get());
    }
    // A finger lifted elsewhere leaves no item pressed.
    forgetSelection();
}

void ScrollMenu::onTouchCancelled(eng::Touch* touch, eng::Event*) {
    if (!touchEnabled_) return;
    if (scrollEnabled_ && scrolling_) scrollEnded(touch);
    if (touched_) touched_->unselected();
    selected_.reset();
    touched_.reset();
}

// --- geometry ---------------------------------------------------------------------------

void ScrollMenu::align(int columns) {
    // Without a grid the items keep their own positions, and the column count and content size
    // stay unchanged.
    if (gridSize_.width == 0 && gridSize_.height == 0) return;
    alignedColumns_ = columns;
    // The bounds start at zero, so the measured box takes in the menu's origin as well as the
    // items.
    float maxX = 0, maxY = 0, minX = 0, minY = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        kxMenuItem& item = *items_[i];
        const int index = int(i);
        // Zero columns means one endless row. With 3 columns and a 200 x -100 grid, item 4 gets
        // row 1, column 1 and the position (300, -150) before the offset and start are added.
        const int row = columns != 0 ? index / columns : 0;
        const int column = index - columns * row;
        const eng::Vec2 pos = eng::Vec2(gridSize_.width * (float(column) + 0.5f), gridSize_.height * (float(row) + 0.5f)) +
                              scrollOffset_ + alignedStart_;
        const eng::Size& size = item.getContentSize();
        const eng::Vec2& anchor = item.getAnchorPoint();
        maxX = std::max(maxX, pos.x + size.width * anchor.x);
        maxY = std::max(maxY, pos.y + size.height * anchor.y);
        minX = std::min(minX, pos.x - size.width * anchor.x);
        minY = std::min(minY, pos.y - size.height * anchor.y);
        item.setPosition(pos);
    }
    setContentSize(items_.empty() ? eng::Size() : eng::Size(std::fabs(minX - maxX), std::fabs(minY - maxY)));
}

eng::Vec2 ScrollMenu::fitPosition(const eng::Vec2& point) const {
    const eng::Size& clip = getClippingRect().size;
    const eng::Size& content = getContentSize();
    // Negative when the content is larger than the clip, and then its size is how far the content
    // can scroll.
    const float dw = clip.width - content.width, dh = clip.height - content.height;
    // The sign of the grid height decides when y may scroll, otherwise that of the width. A size
    // of zero counts as downward.
    const bool downward = (allowY_ && gridSize_.height <= 0) || (!allowY_ && allowX_ && gridSize_.width <= 0);
    if (downward) {
        // Rows stacked downward are revealed by moving the items up, so y runs from 0 upwards:
        // clip height 400 and content height 700 allow 0 to 300.
        return eng::Vec2(std::max(0.f, std::min(point.x, dw)), std::max(0.f, std::min(point.y, -dh)));
    }
    // Here the offset runs from a negative limit to 0: clip width 600 and content width 1000 allow
    // -400 to 0. Content smaller than the clip is held at 0.
    return eng::Vec2(std::min(0.f, std::max(point.x, dw)), std::min(0.f, std::max(point.y, dh)));
}

// An offset that already sits at the far end of its range is not snapped.
eng::Vec2 ScrollMenu::fitPositionByGrid() const {
    const eng::Size& clip = getClippingRect().size;
    const eng::Size& content = getContentSize();
    const eng::Vec2& o = scrollOffset_;
    eng::Vec2 t = o;
    const float gw = gridSize_.width, gh = gridSize_.height;
    // The exact comparison works because fitPosition() clamps to this same difference.
    if (gw != 0 && allowX_ && clip.width - content.width != o.x) {
        // Rounds to the nearest cell: with a width of 200, an offset of -290 becomes -200 and -310
        // becomes -400.
        t.x = -gw * std::trunc(0.5f - o.x / gw);
    }
    if (gh != 0 && allowY_) {
        // The far end need not be a whole number of cells. Clip height 400 and content height 630
        // with downward rows end at 230; rounding would pull that back to 200 and hide the last 30
        // points.
        float end = clip.height - content.height;
        if (gh < 0) end = -end;
        if (end != o.y) t.y = -gh * std::trunc(0.5f - o.y / gh);
    }
    return fitPosition(t);
}

void ScrollMenu::scrollBegan(eng::Touch* touch) {
    scrolling_ = true;
    onScrollBegan(touch, eng::Vec2());
}

namespace {

// A child still springing to its place from the last drag gets there at once,
// so the next movement starts from where the offset says it is.
void finishSnap(eng::Node* child) {
    auto* snap = dynamic_cast<eng::ActionInterval*>(child->getActionByTag(ScrollMenu::kSnapActionTag));
    if (!snap) return;
    // Stopping alone would leave the child partway, and later steps would carry the gap along.
    snap->update(1);
    child->stopAction(snap);
}

}  // namespace

// Movement along an axis that may not scroll is dropped, so the offset
// always matches where the items are.
void ScrollMenu::scrollMoved(eng::Touch* touch) {
    eng::Vec2 movement = touch->getDelta();
    if (!allowX_) movement.x = 0;
    if (!allowY_) movement.y = 0;
    // Children move by the limited difference, not by the finger's movement: at -390 with a limit
    // of -400, a pull of -30 moves them -10.
    const eng::Vec2 fitted = fitPosition(scrollOffset_ + movement);
    eng::Vec2 delta = fitted - scrollOffset_;
    if (scrollLocked_) {
        // A locked menu still reports the drag to onScrollMoved(), with a zero delta.
        delta = eng::Vec2();
    } else {
        scrollOffset_ = fitted;
    }
    const eng::Vec2 step(allowX_ ? delta.x : 0, allowY_ ? delta.y : 0);
    for (eng::Node* child : getClippedChildren()) {
        finishSnap(child);
        child->setPosition(child->getPosition() + step);
    }
    onScrollMoved(touch, delta);
}

void ScrollMenu::moveChildrenAnimated(const eng::Vec2& delta) {
    for (eng::Node* child : getClippedChildren()) {
        // Has to come before the position is read, because the target is counted from it.
        finishSnap(child);
        const eng::Vec2 target = child->getPosition() + delta;
        if (child->isRunning()) {
            auto move = eng::BackOut::create(eng::MoveTo::create(0.2f, target));
            // The tag goes on the outer action, the one the child runs, so that finishSnap() can
            // find it.
            move->setTag(kSnapActionTag);
            child->runAction(move);
        } else {
            child->setPosition(target);
        }
    }
}

void ScrollMenu::scrollEnded(eng::Touch* touch) {
    eng::Vec2 target = fitPositionByGrid();
    eng::Vec2 delta = target - scrollOffset_;
    if (scrollLocked_) {
        delta = eng::Vec2();
        target = scrollOffset_;
    }
    moveChildrenAnimated(delta);
    // The hook runs before the new offset is stored: getScrollOffset() still gives the old one,
    // and adding delta gives the target.
    onScrollEnded(touch, delta);
    scrollOffset_ = target;
    scrolling_ = false;
}

void ScrollMenu::scroll(float dx, float dy) {
    const eng::Vec2 before = scrollOffset_;
    // The sign follows the grid: with a height of -100, a dy of -1 adds 100 and brings up the next
    // row. The scroll lock is not consulted here.
    scrollOffset_ += eng::Vec2(allowX_ ? gridSize_.width * dx : 0, allowY_ ? gridSize_.height * dy : 0);
    scrollOffset_ = fitPositionByGrid();
    moveChildrenAnimated(scrollOffset_ - before);
}
