/*
 * Builds actions out of other actions: one after another, side by side, repeated, at another rate
 * or on another node. A started action is driven either by step(), in seconds, where time left
 * over when one part ends goes on to the next, or by update(), with a progress as eases supply it.
 * Calls into an inner action can stop or restart the outer one, so the loops that step inner
 * actions note run_ first and give up once that run is over. Inner actions hold running state,
 * which is why clone() and reverse() build new ones.
 */
#include "engine/CompositeActions.h"

#include <cmath>

#include <algorithm>

#include "engine/IntervalActions.h"

namespace eng {

namespace {

// Time left over after a part's step of `given` seconds: instants use none.
float leftover(const FiniteTimeAction& part, float given) {
    if (auto* interval = dynamic_cast<const ActionInterval*>(&part)) return interval->getOvershoot();
    // An instant is not an ActionInterval, so the whole amount passes on: 0.3 in, 0.3 left.
    return given;
}

template <class T>
IntrusivePtr<T> cloneOf(const IntrusivePtr<T>& a) {
    return a ? dynamicPointerCast<T>(a->clone()) : nullptr;
}

template <class T>
IntrusivePtr<T> reverseOf(const IntrusivePtr<T>& a) {
    return a ? dynamicPointerCast<T>(a->reverse()) : nullptr;
}

// Clones or reverses every part; empty when one of them cannot be.
FiniteTimeActions mapParts(const FiniteTimeActions& parts, bool reversed) {
    FiniteTimeActions out;
    out.reserve(parts.size());
    for (auto& p : parts) {
        auto copy = reversed ? reverseOf(p) : cloneOf(p);
        // A shorter list would silently lose a part; the empty result lets reverse() see the
        // failure by comparing sizes.
        if (!copy) return {};
        out.push_back(copy);
    }
    return out;
}

}  // namespace

// --- Sequence ------------------------------------------------------------

IntrusivePtr<Sequence> Sequence::create(FiniteTimeActions parts) { return make<Sequence>(std::move(parts)); }

// Null parts are dropped, so the parts, their ends and their flags share one index. ends_ holds
// running totals: durations 1, 0 and 2 give 1, 1 and 3.
bool Sequence::init(FiniteTimeActions parts) {
    float total = 0;
    for (auto& p : parts) {
        if (!p) continue;
        parts_.push_back(p);
        total += p->getDuration();
        ends_.push_back(total);
    }
    started_.assign(parts_.size(), 0);
    applied_.assign(parts_.size(), 0);
    initWithDuration(total);
    return true;
}

// Parts still started from an earlier run are stopped before the new one begins. Each flag is
// cleared before its stop() call, so a nested call cannot stop the same part twice.
void Sequence::startWithTarget(Node* target) {
    for (size_t i = 0; i < parts_.size(); ++i)
        if (std::exchange(started_[i], 0)) parts_[i]->stop();
    ActionInterval::startWithTarget(target);
    std::fill(applied_.begin(), applied_.end(), 0);
    current_ = 0;
    overshoot_ = 0;
    ++run_;
}

void Sequence::stop() {
    for (size_t i = 0; i < parts_.size(); ++i)
        if (std::exchange(started_[i], 0)) parts_[i]->stop();
    ActionInterval::stop();
}

void Sequence::startPart(size_t i) {
    if (started_[i]) return;
    started_[i] = 1;
    parts_[i]->startWithTarget(target_);
}

// Runs as many parts as the time allows: with parts of 1 and 2 seconds, a step of 1.5 ends the
// first with 0.5 over and gives the second that 0.5 in the same call. What remains after the last
// part becomes the overshoot for an enclosing action.
void Sequence::step(float dt) {
    if (!target_) return;
    elapsed_ += dt;
    const unsigned run = run_;
    float left = dt;
    while (current_ < parts_.size()) {
        FiniteTimeAction& part = *parts_[current_];
        startPart(current_);
        part.step(left);
        // The part may have stopped us (the node was cleaned up) or restarted us.
        if (!running(run)) return;
        if (!part.isDone()) return;
        left = leftover(part, left);
        started_[current_] = 0;
        part.stop();
        ++current_;
    }
    overshoot_ = left;
}

void Sequence::seekPart(size_t i, float t) {
    startPart(i);
    if (parts_[i]->getDuration() > 0) {
        parts_[i]->update(t);
    } else if (!applied_[i]) {
        // Zero-length parts (instants) happen once, however the progress moves.
        applied_[i] = 1;
        parts_[i]->update(1);
    }
}

// With durations 1, 0 and 2, t = 0.5 makes now 1.5, and the first end above it is that of part 2.
// Parts 0 and 1 get their end, and part 2 gets (1.5 - 1) / 2 = 0.25.
void Sequence::update(float t) {
    // Progress-driven, for eases: the part under the eased time plays; parts
    // passed over get their end, parts stepped back over their start.
    if (!target_ || parts_.empty()) return;
    const unsigned run = run_;
    const float now = t * duration_;
    size_t found = parts_.size() - 1;
    for (size_t i = 0; i < parts_.size(); ++i)
        if (now < ends_[i]) {
            found = i;
            break;
        }
    for (; current_ < found; ++current_) {
        seekPart(current_, 1);
        if (!running(run)) return;
    }
    // Passed parts were not stopped, so they can be set back to their start. Zero-length ones are
    // not undone.
    for (; current_ > found; --current_)
        if (started_[current_] && parts_[current_]->getDuration() > 0) parts_[current_]->update(0);
    float begin = found > 0 ? ends_[found - 1] : 0;
    float length = parts_[found]->getDuration();
    // At t = 1 the last part gets exactly 1, whatever the rounding of the sums.
    float local = t == 1 || length <= 0 ? 1 : (now - begin) / length;
    seekPart(found, local);
}

bool Sequence::isDone() const { return current_ >= parts_.size(); }
float Sequence::getOvershoot() const { return isDone() ? overshoot_ : 0; }

IntrusivePtr<Action> Sequence::clone() const { return create(mapParts(parts_, false)); }

// Both the order and each part turn round: A then B becomes reversed B, then reversed A. Null when
// a part cannot be reversed.
IntrusivePtr<Action> Sequence::reverse() const {
    FiniteTimeActions reversed = mapParts(parts_, true);
    if (reversed.size() != parts_.size()) return nullptr;
    std::reverse(reversed.begin(), reversed.end());
    return create(std::move(reversed));
}

// --- Spawn -----------------------------------------------------------------

IntrusivePtr<Spawn> Spawn::create(FiniteTimeActions parts) { return make<Spawn>(std::move(parts)); }

// The longest part sets the duration. finished_ begins at 1 throughout, which means no part is
// running and stop() has nothing to end.
bool Spawn::init(FiniteTimeActions parts) {
    float longest = 0;
    for (auto& p : parts) {
        if (!p) continue;
        parts_.push_back(p);
        longest = std::max(longest, p->getDuration());
    }
    finished_.assign(parts_.size(), 1);
    initWithDuration(longest);
    return true;
}

void Spawn::startWithTarget(Node* target) {
    for (size_t i = 0; i < parts_.size(); ++i)
        if (!std::exchange(finished_[i], 1)) parts_[i]->stop();
    ActionInterval::startWithTarget(target);
    overshoot_ = 0;
    ++run_;
    const unsigned run = run_;
    for (size_t i = 0; i < parts_.size() && running(run); ++i) {
        finished_[i] = 0;
        parts_[i]->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < parts_.size(); ++i)
        if (!std::exchange(finished_[i], 1)) parts_[i]->stop();
    ActionInterval::stop();
}

// Each unfinished part gets the full dt. With parts of 1 and 2 seconds and a step of 2.5, they
// leave 1.5 and 0.5; the smaller is the time the spawn as a whole did not use.
void Spawn::step(float dt) {
    if (!target_) return;
    elapsed_ += dt;
    const unsigned run = run_;
    // The leftover is that of the part that ends last in this step.
    float left = dt;
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction& part = *parts_[i];
        part.step(dt);
        if (!running(run)) return;
        if (!part.isDone()) continue;
        left = std::min(left, leftover(part, dt));
        finished_[i] = 1;
        part.stop();
    }
    if (isDone()) overshoot_ = left;
}

// Unlike step(), this leaves parts with a length unfinished even at their end, since the progress
// may come back down. For lengths 1 and 2, t = 0.75 makes now 1.5, so they get 1 and 0.75.
void Spawn::update(float t) {
    if (!target_) return;
    const unsigned run = run_;
    const float now = t * duration_;
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction& part = *parts_[i];
        float length = part.getDuration();
        if (length <= 0) {
            // Zero-length parts happen once, at the start.
            finished_[i] = 1;
            part.update(1);
            if (!running(run)) return;
            part.stop();
            continue;
        }
        // The longest part follows the eased progress as it is (past 1
        // included); shorter parts rest at their end once reached.
        part.update(length == duration_ ? t : std::min(now / length, 1.0f));
        if (!running(run)) return;
    }
}

// A spawn without parts is done at once, as all_of is true for an empty range.
bool Spawn::isDone() const {
    return std::all_of(finished_.begin(), finished_.end(), [](char f) { return f != 0; });
}

float Spawn::getOvershoot() const { return isDone() ? overshoot_ : 0; }

IntrusivePtr<Action> Spawn::clone() const { return create(mapParts(parts_, false)); }

// Parts that started together must end together when reversed, so shorter ones wait first: beside
// a 3 second part, a 1 second part gets a delay of 2.
IntrusivePtr<Action> Spawn::reverse() const {
    FiniteTimeActions reversed = mapParts(parts_, true);
    if (reversed.size() != parts_.size()) return nullptr;
    for (auto& r : reversed) {
        float wait = duration_ - r->getDuration();
        if (wait > 0) r = Sequence::create(DelayTime::create(wait), r);
    }
    return create(std::move(reversed));
}

// --- Repeat ------------------------------------------------------------------

IntrusivePtr<Repeat> Repeat::create(IntrusivePtr<FiniteTimeAction> action, unsigned times) {
    return make<Repeat>(std::move(action), times);
}

// times may be 0: the duration is then 0, the inner action is not started and isDone() is true at
// once.
bool Repeat::init(IntrusivePtr<FiniteTimeAction> action, unsigned times) {
    if (!action) return false;
    inner_ = std::move(action);
    times_ = times;
    initWithDuration(inner_->getDuration() * float(times));
    return true;
}

void Repeat::startWithTarget(Node* target) {
    if (std::exchange(innerRunning_, false)) inner_->stop();
    ActionInterval::startWithTarget(target);
    count_ = 0;
    overshoot_ = 0;
    ++run_;
    if (times_ > 0) {
        // Set before the call, so a stop() made from inside the start also stops the inner action.
        innerRunning_ = true;
        inner_->startWithTarget(target);
    }
}

void Repeat::stop() {
    if (std::exchange(innerRunning_, false)) inner_->stop();
    ActionInterval::stop();
}

// Plays several rounds in one call if the time reaches: a 1 second action stepped by 2.5 ends two
// rounds and enters the third with 0.5. Zero-length rounds can all happen in one call, which ends
// because count_ rises to times_.
void Repeat::step(float dt) {
    if (!target_) return;
    elapsed_ += dt;
    if (count_ >= times_) {
        overshoot_ = dt;
        return;
    }
    const unsigned run = run_;
    float left = dt;
    for (;;) {
        inner_->step(left);
        if (!running(run)) return;
        if (!inner_->isDone()) return;
        float rest = leftover(*inner_, left);
        innerRunning_ = false;
        inner_->stop();
        if (++count_ >= times_) {
            overshoot_ = rest;
            return;
        }
        innerRunning_ = true;
        inner_->startWithTarget(target_);
        if (!running(run)) return;
        // A round too short for float time to pass: go on next frame.
        if (inner_->getDuration() > 0 && rest >= left) return;
        left = rest;
    }
}

void Repeat::update(float t) {
    if (!target_ || times_ == 0) return;
    const unsigned run = run_;
    // A progress that is not a number (from an ease fed one) counts as 0.
    const float progress = std::isnan(t) ? 0.0f : t * float(times_);
    // With times_ = 3, t = 0.5 is progress 1.5: round 1, and the inner action gets 0.5. At t = 1
    // the limit picks round 2, so the inner action gets 3 - 2 = 1, its end. Both limits also keep
    // the cast to unsigned in range.
    unsigned round = !(progress > 0) ? 0 : progress >= float(times_) ? times_ - 1 : unsigned(progress);
    while (count_ < round) {
        // Each round passed over is played to its end and restarted, so effects that add up from
        // round to round are not lost.
        inner_->update(1);
        if (!running(run)) return;
        inner_->stop();
        ++count_;
        inner_->startWithTarget(target_);
        if (!running(run)) return;
    }
    // Stepping back into an earlier round replays its share on the current one.
    inner_->update(progress - float(round));
}

bool Repeat::isDone() const { return count_ >= times_; }
float Repeat::getOvershoot() const { return isDone() ? overshoot_ : 0; }

IntrusivePtr<Action> Repeat::clone() const { return create(cloneOf(inner_), times_); }

IntrusivePtr<Action> Repeat::reverse() const {
    auto reversed = reverseOf(inner_);
    return reversed ? create(reversed, times_) : nullptr;
}

// --- RepeatForever -------------------------------------------------------------

IntrusivePtr<RepeatForever> RepeatForever::create(IntrusivePtr<ActionInterval> action) {
    return make<RepeatForever>(std::move(action));
}

bool RepeatForever::init(IntrusivePtr<ActionInterval> action) {
    if (!action) return false;
    inner_ = std::move(action);
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++run_;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    // target_ serves as the started flag here, so it is read before the base class stop().
    if (target_) inner_->stop();
    ActionInterval::stop();
}

// A 1 second action stepped by 2.5 ends two rounds and gives 0.5 to the third. No count ends this
// loop, so the check on the rest is what keeps it finite.
void RepeatForever::step(float dt) {
    if (!target_) return;
    elapsed_ += dt;
    const unsigned run = run_;
    float left = dt;
    for (;;) {
        inner_->step(left);
        if (!running(run)) return;
        if (!inner_->isDone()) return;
        float rest = inner_->getOvershoot();
        inner_->stop();
        inner_->startWithTarget(target_);
        if (!running(run)) return;
        // Zero-length rounds run once per frame; rounds too short for float
        // time to pass go on next frame.
        if (inner_->getDuration() <= 0 || rest >= left) return;
        left = rest;
    }
}

IntrusivePtr<Action> RepeatForever::clone() const { return create(cloneOf(inner_)); }

IntrusivePtr<Action> RepeatForever::reverse() const {
    auto reversed = reverseOf(inner_);
    return reversed ? create(reversed) : nullptr;
}

// --- Speed -----------------------------------------------------------------------

IntrusivePtr<Speed> Speed::create(IntrusivePtr<ActionInterval> action, float speed) {
    return make<Speed>(std::move(action), speed);
}

bool Speed::init(IntrusivePtr<ActionInterval> action, float speed) {
    if (!action) return false;
    inner_ = std::move(action);
    speed_ = speed;
    return true;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    if (target_) inner_->stop();
    Action::stop();
}

void Speed::step(float dt) {
    // Scales time on the way in: at speed 2, a step of 0.5 moves the inner action by 1.
    if (target_) inner_->step(dt * speed_);
}

bool Speed::isDone() const { return inner_->isDone(); }

IntrusivePtr<Action> Speed::clone() const {
    auto copy = cloneOf(inner_);
    return copy ? create(copy, speed_) : nullptr;
}

IntrusivePtr<Action> Speed::reverse() const {
    auto reversed = reverseOf(inner_);
    return reversed ? create(reversed, speed_) : nullptr;
}

// --- TargetedAction -------------------------------------------------------------------

IntrusivePtr<TargetedAction> TargetedAction::create(IntrusivePtr<Node> target, IntrusivePtr<FiniteTimeAction> action) {
    return make<TargetedAction>(std::move(target), std::move(action));
}

bool TargetedAction::init(IntrusivePtr<Node> target, IntrusivePtr<FiniteTimeAction> action) {
    if (!target || !action) return false;
    forced_ = std::move(target);
    inner_ = std::move(action);
    initWithDuration(inner_->getDuration());
    return true;
}

void TargetedAction::startWithTarget(Node* target) {
    if (std::exchange(innerRunning_, false)) inner_->stop();
    ActionInterval::startWithTarget(target);
    lastStep_ = 0;
    innerRunning_ = true;
    inner_->startWithTarget(forced_.get());
}

void TargetedAction::stop() {
    if (std::exchange(innerRunning_, false)) inner_->stop();
    ActionInterval::stop();
}

void TargetedAction::step(float dt) {
    if (!target_ || !innerRunning_) return;
    elapsed_ += dt;
    // Kept for getOvershoot(): an inner instant has no overshoot of its own, so the last step
    // counts as wholly unused.
    lastStep_ = dt;
    inner_->step(dt);
}

void TargetedAction::update(float t) {
    if (target_ && innerRunning_) inner_->update(t);
}

bool TargetedAction::isDone() const { return inner_->isDone(); }
float TargetedAction::getOvershoot() const { return isDone() ? leftover(*inner_, lastStep_) : 0; }

// The copy acts on the same node; only the inner action is cloned.
IntrusivePtr<Action> TargetedAction::clone() const {
    auto copy = cloneOf(inner_);
    return copy ? create(forced_, copy) : nullptr;
}

IntrusivePtr<Action> TargetedAction::reverse() const {
    auto reversed = reverseOf(inner_);
    return reversed ? create(forced_, reversed) : nullptr;
}

}  // namespace eng
