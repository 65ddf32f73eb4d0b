/*
 * Carries out actions that make a single change to their node: its visibility, its position, its
 * removal, or a call to a supplied function. The work sits in update, which ignores its progress
 * argument and, except in CallFunc, does nothing without a target. A clone is built from the
 * stored arguments alone, so it takes over no target from the action it copies.
 */
#include "engine/InstantActions.h"

#include "engine/Node.h"

namespace eng {

IntrusivePtr<Show> Show::create() { return make<Show>(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
IntrusivePtr<Action> Show::clone() const { return create(); }
// Reversing does not restore an earlier state: a node that was already visible is hidden by the
// reverse of Show.
IntrusivePtr<Action> Show::reverse() const { return Hide::create(); }

IntrusivePtr<Hide> Hide::create() { return make<Hide>(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}
IntrusivePtr<Action> Hide::clone() const { return create(); }
IntrusivePtr<Action> Hide::reverse() const { return Show::create(); }

IntrusivePtr<ToggleVisibility> ToggleVisibility::create() { return make<ToggleVisibility>(); }
void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}
IntrusivePtr<Action> ToggleVisibility::clone() const { return create(); }
// Toggling is its own inverse, since a second flip brings back the first visibility.
IntrusivePtr<Action> ToggleVisibility::reverse() const { return create(); }

IntrusivePtr<RemoveSelf> RemoveSelf::create() { return make<RemoveSelf>(); }

void RemoveSelf::update(float) {
    if (!target_) return;
    // The parent may hold the last reference; the node must outlive the
    // removal, whose cleanup stops this very action.
    IntrusivePtr<Node> keep(target_);
    keep->removeFromParent(true);
}

IntrusivePtr<Action> RemoveSelf::clone() const { return create(); }

IntrusivePtr<CallFunc> CallFunc::create(std::function<void()> fn) { return make<CallFunc>(std::move(fn)); }

bool CallFunc::init(std::function<void()> fn) {
    // An empty function is accepted here; update tests for it and then does nothing.
    fn_ = std::move(fn);
    return true;
}

void CallFunc::update(float) {
    // A copy: the function may stop or drop the action that holds it.
    if (auto fn = fn_) fn();
}

IntrusivePtr<Action> CallFunc::clone() const { return create(fn_); }

IntrusivePtr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) { return make<CallFuncN>(std::move(fn)); }

bool CallFuncN::init(std::function<void(Node*)> fn) {
    fn_ = std::move(fn);
    return true;
}

void CallFuncN::update(float) {
    // Unlike CallFunc, the call is skipped without a target, so the function can rely on a
    // non-null node.
    if (!target_) return;
    if (auto fn = fn_) fn(target_);
}

IntrusivePtr<Action> CallFuncN::clone() const { return create(fn_); }

IntrusivePtr<Place> Place::create(const Vec2& position) { return make<Place>(position); }

bool Place::init(const Vec2& position) {
    position_ = position;
    return true;
}

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

IntrusivePtr<Action> Place::clone() const { return create(position_); }

}  // namespace eng
