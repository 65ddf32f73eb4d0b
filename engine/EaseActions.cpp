/*
 * Wraps an interval action and bends the progress it receives. Timing is left to the base class;
 * update() passes the curve's result to the inner action, which is started and stopped along with
 * the ease. innerRunning_ pairs those starts and stops, whoever calls them and however often.
 * Copies and reverses are built by wrapping a copied or reversed inner action in a suitable ease,
 * with the rate or period carried over.
 */
#include "engine/EaseActions.h"

namespace eng {

// --- ActionEase ----------------------------------------------------------

bool ActionEase::init(IntrusivePtr<ActionInterval> inner) {
    // An empty pointer can also come from reversedInner(), when the inner action has no reverse.
    if (!inner) return false;
    inner_ = std::move(inner);
    // The duration is read through inner_ because the parameter has just been moved from and is
    // empty.
    return initWithDuration(inner_->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    // A restart in mid-run first ends the old run of the inner action. The flag drops before the
    // call, so a stop() made from inside it does not stop the inner action twice.
    if (std::exchange(innerRunning_, false)) inner_->stop();
    ActionInterval::startWithTarget(target);
    // Raised before the inner start, so a stop() made during that start still reaches the inner
    // action.
    innerRunning_ = true;
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (std::exchange(innerRunning_, false)) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // Progress that arrives before the start or after the stop is ignored. The curve's result is
    // not clamped, so back and elastic curves can carry the inner action past its end points for a
    // while.
    if (target_ && innerRunning_) inner_->update(ease(t));
}

// clone() returns a plain Action, so the cast restores the interval type; it gives an empty
// pointer if the copy is of another kind.
IntrusivePtr<ActionInterval> ActionEase::clonedInner() const { return dynamicPointerCast<ActionInterval>(inner_->clone()); }

IntrusivePtr<ActionInterval> ActionEase::reversedInner() const {
    return dynamicPointerCast<ActionInterval>(inner_->reverse());
}

// --- rate eases -----------------------------------------------------------------

bool RateEase::init(IntrusivePtr<ActionInterval> inner, float rate) {
    rate_ = rate;
    return ActionEase::init(std::move(inner));
}

IntrusivePtr<EaseIn> EaseIn::create(IntrusivePtr<ActionInterval> inner, float rate) {
    return make<EaseIn>(std::move(inner), rate);
}
// Only the inner action and the rate are copied; the new ease has not been started.
IntrusivePtr<Action> EaseIn::clone() const { return create(clonedInner(), rate_); }
// Played backwards, t^rate becomes the curve of an ease-out of the same rate.
IntrusivePtr<Action> EaseIn::reverse() const { return EaseOut::create(reversedInner(), rate_); }

IntrusivePtr<EaseOut> EaseOut::create(IntrusivePtr<ActionInterval> inner, float rate) {
    return make<EaseOut>(std::move(inner), rate);
}
IntrusivePtr<Action> EaseOut::clone() const { return create(clonedInner(), rate_); }
// The swap goes both ways, so reversing twice leads back to an ease-out with the same rate.
IntrusivePtr<Action> EaseOut::reverse() const { return EaseIn::create(reversedInner(), rate_); }

IntrusivePtr<EaseInOut> EaseInOut::create(IntrusivePtr<ActionInterval> inner, float rate) {
    return make<EaseInOut>(std::move(inner), rate);
}
IntrusivePtr<Action> EaseInOut::clone() const { return create(clonedInner(), rate_); }
// Keeps its own type: only the inner action is turned round.
IntrusivePtr<Action> EaseInOut::reverse() const { return create(reversedInner(), rate_); }

// --- curve eases ------------------------------------------------------------------

IntrusivePtr<Action> BounceIn::reverse() const { return BounceOut::create(reversedInner()); }
// These bodies stand here because each pair names the other: BounceIn's reverse needs BounceOut,
// which the header defines only after it.
IntrusivePtr<Action> BounceOut::reverse() const { return BounceIn::create(reversedInner()); }
IntrusivePtr<Action> BounceInOut::reverse() const { return create(reversedInner()); }

IntrusivePtr<Action> BackIn::reverse() const { return BackOut::create(reversedInner()); }
IntrusivePtr<Action> BackOut::reverse() const { return BackIn::create(reversedInner()); }
// create() is the one inherited from CurveEase and returns a BackInOut again.
IntrusivePtr<Action> BackInOut::reverse() const { return create(reversedInner()); }

IntrusivePtr<Action> SineIn::reverse() const { return SineOut::create(reversedInner()); }
IntrusivePtr<Action> SineOut::reverse() const { return SineIn::create(reversedInner()); }
IntrusivePtr<Action> SineInOut::reverse() const { return create(reversedInner()); }

IntrusivePtr<Action> ExponentialIn::reverse() const { return ExponentialOut::create(reversedInner()); }
IntrusivePtr<Action> ExponentialOut::reverse() const { return ExponentialIn::create(reversedInner()); }
IntrusivePtr<Action> ExponentialInOut::reverse() const { return create(reversedInner()); }

// --- elastic eases --------------------------------------------------------------------

bool PeriodEase::init(IntrusivePtr<ActionInterval> inner, float period) {
    // Stored unchanged and read by the curve at each update.
    period_ = period;
    return ActionEase::init(std::move(inner));
}

IntrusivePtr<ElasticIn> ElasticIn::create(IntrusivePtr<ActionInterval> inner, float period) {
    return make<ElasticIn>(std::move(inner), period);
}
// The period must be passed on by hand: without it, the copy of an ease with period 0.5 would fall
// back to the default of 0.3.
IntrusivePtr<Action> ElasticIn::clone() const { return create(clonedInner(), period_); }
IntrusivePtr<Action> ElasticIn::reverse() const { return ElasticOut::create(reversedInner(), period_); }

IntrusivePtr<ElasticOut> ElasticOut::create(IntrusivePtr<ActionInterval> inner, float period) {
    return make<ElasticOut>(std::move(inner), period);
}
IntrusivePtr<Action> ElasticOut::clone() const { return create(clonedInner(), period_); }
IntrusivePtr<Action> ElasticOut::reverse() const { return ElasticIn::create(reversedInner(), period_); }

IntrusivePtr<ElasticInOut> ElasticInOut::create(IntrusivePtr<ActionInterval> inner, float period) {
    return make<ElasticInOut>(std::move(inner), period);
}
IntrusivePtr<Action> ElasticInOut::clone() const { return create(clonedInner(), period_); }
// Direction changes only in the inner action; curve and period stay.
IntrusivePtr<Action> ElasticInOut::reverse() const { return create(reversedInner(), period_); }

}  // namespace eng
