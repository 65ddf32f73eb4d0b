/*
 * Changes a node's position, scale, rotation, skew, visibility, opacity or colour as progress t
 * runs from 0 to 1. The create and init calls store the goal, startWithTarget reads the node's
 * present value, and update computes the value for t and writes it to the node, so startWithTarget
 * has to run before the first update. The To actions blend from that fixed start to the goal and
 * overwrite changes made by others. The By actions also remember the value they last wrote, and
 * shift their start by whatever difference they find on the node. Clones and reverses are built
 * from the stored goal, not from a run in progress.
 */
#include "engine/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace eng {

namespace {

// Exact at both ends: lerp(a, b, 0) == a and lerp(a, b, 1) == b.
float lerp(float a, float b, float t) { return a * (1 - t) + b * t; }
// Blends each axis on its own, so both axes inherit the exact ends of the scalar version.
Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

// Rounds to the nearest integer before limiting to a byte: 127.5 gives 128, -3 gives 0 and 300
// gives 255. A plain cast would drop the fraction and could not represent values outside the
// range.
uint8_t toByte(float v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

// Height above the straight path of a hop sequence at progress t.
float hopHeight(float t, float height, int jumps) {
    // The fraction restarts at 0 for each hop, and 4 * frac * (1 - frac) peaks at 1 in its middle.
    // With 2 jumps, t = 0.25 gives frac 0.5 and the full height, while t = 0.5 gives frac 0 and
    // touches the path. At t = 1 the product is a whole number, so the last hop ends at height 0.
    // Zero jumps stay flat throughout.
    float frac = std::fmod(t * float(jumps), 1.0f);
    return height * 4 * frac * (1 - frac);
}

}  // namespace

// --- DelayTime -----------------------------------------------------------

IntrusivePtr<DelayTime> DelayTime::create(float duration) { return make<DelayTime>(duration); }
IntrusivePtr<Action> DelayTime::clone() const { return create(duration_); }
// A wait has no direction, so its reverse is a wait of the same length.
IntrusivePtr<Action> DelayTime::reverse() const { return create(duration_); }

// --- MoveTo / MoveBy -------------------------------------------------------

IntrusivePtr<MoveTo> MoveTo::create(float duration, const Vec2& to) { return make<MoveTo>(duration, to); }

bool MoveTo::init(float duration, const Vec2& to) {
    to_ = to;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The start is read when the action begins, not when it is created, so a move prepared early
    // still sets out from where the node then stands.
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(lerp(start_, to_, t));
}

IntrusivePtr<Action> MoveTo::clone() const { return create(duration_, to_); }

IntrusivePtr<MoveBy> MoveBy::create(float duration, const Vec2& delta) { return make<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Setting both to the same value makes the first update find no outside movement unless
    // something moved the node in between.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever moved the node since our last step moves our path too.
    start_ += target_->getPosition() - previous_;
    // Example on one axis: start 100 and delta 50 put the node at 125 for t = 0.5. If other code
    // then moves it to 135, the next step raises the start to 110, and the action ends at 160,
    // keeping both changes.
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}

IntrusivePtr<Action> MoveBy::clone() const { return create(duration_, delta_); }
IntrusivePtr<Action> MoveBy::reverse() const { return create(duration_, -delta_); }

// --- ScaleTo / ScaleBy -------------------------------------------------------

IntrusivePtr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) { return make<ScaleTo>(duration, sx, sy); }

bool ScaleTo::init(float duration, float sx, float sy) {
    to_ = {sx, sy};
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // x and y scale are kept as one vector so that they can be blended together.
    start_ = {target->getScaleX(), target->getScaleY()};
}

void ScaleTo::update(float t) {
    if (!target_) return;
    Vec2 s = lerp(start_, to_, t);
    target_->setScale(s.x, s.y);
}

IntrusivePtr<Action> ScaleTo::clone() const { return create(duration_, to_.x, to_.y); }

IntrusivePtr<ScaleBy> ScaleBy::create(float duration, float sx, float sy) { return make<ScaleBy>(duration, sx, sy); }

bool ScaleBy::init(float duration, float sx, float sy) {
    factor_ = {sx, sy};
    return initWithDuration(duration);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Start and last written scale begin equal, so the first ratio in update is 1 for a nonzero
    // scale left untouched.
    start_ = previous_ = {target->getScaleX(), target->getScaleY()};
}

void ScaleBy::update(float t) {
    if (!target_) return;
    // Scale is multiplicative: fold in what others changed as a ratio.
    if (previous_.x != 0) start_.x *= target_->getScaleX() / previous_.x;
    // An axis last written as 0 has no usable ratio, so its start is kept and the division is
    // avoided.
    if (previous_.y != 0) start_.y *= target_->getScaleY() / previous_.y;
    // The multiplier grows evenly from 1 to the factor. With start 2 and factor 3, t = 0.5 writes
    // 4; if other code doubles that to 8, the start becomes 4 and the action ends at 12 instead of
    // 6.
    previous_ = {start_.x * lerp(1, factor_.x, t), start_.y * lerp(1, factor_.y, t)};
    target_->setScale(previous_.x, previous_.y);
}

IntrusivePtr<Action> ScaleBy::clone() const { return create(duration_, factor_.x, factor_.y); }

IntrusivePtr<Action> ScaleBy::reverse() const {
    // The reciprocal undoes a factor, so 4 becomes 0.25. The fallback of 1 also avoids dividing by
    // zero.
    return create(duration_, factor_.x != 0 ? 1 / factor_.x : 1, factor_.y != 0 ? 1 / factor_.y : 1);
}

// --- RotateTo / RotateBy -------------------------------------------------------

IntrusivePtr<RotateTo> RotateTo::create(float duration, float degrees) { return make<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees) {
    to_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateTo::update(float t) {
    // Angles are blended as plain numbers: going from 350 to 10 passes 180 at the halfway point
    // rather than crossing 360.
    if (target_) target_->setRotation(lerp(start_, to_, t));
}

IntrusivePtr<Action> RotateTo::clone() const { return create(duration_, to_); }

IntrusivePtr<RotateBy> RotateBy::create(float duration, float degrees) { return make<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees) {
    delta_ = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (!target_) return;
    // Rotation added by others since the last step is moved into the start, as in MoveBy, so two
    // turns on one node add up.
    start_ += target_->getRotation() - previous_;
    previous_ = start_ + delta_ * t;
    target_->setRotation(previous_);
}

IntrusivePtr<Action> RotateBy::clone() const { return create(duration_, delta_); }
IntrusivePtr<Action> RotateBy::reverse() const { return create(duration_, -delta_); }

// --- SkewTo / SkewBy -------------------------------------------------------------

IntrusivePtr<SkewTo> SkewTo::create(float duration, float skewX, float skewY) {
    return make<SkewTo>(duration, skewX, skewY);
}

bool SkewTo::init(float duration, float skewX, float skewY) {
    to_ = {skewX, skewY};
    return initWithDuration(duration);
}

void SkewTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both skew angles are captured together, because update writes both even when just one is
    // meant to change.
    start_ = {target->getSkewX(), target->getSkewY()};
}

void SkewTo::update(float t) {
    if (!target_) return;
    Vec2 s = lerp(start_, to_, t);
    target_->setSkewX(s.x);
    target_->setSkewY(s.y);
}

IntrusivePtr<Action> SkewTo::clone() const { return create(duration_, to_.x, to_.y); }

IntrusivePtr<SkewBy> SkewBy::create(float duration, float deltaX, float deltaY) {
    return make<SkewBy>(duration, deltaX, deltaY);
}

bool SkewBy::init(float duration, float deltaX, float deltaY) {
    delta_ = {deltaX, deltaY};
    return initWithDuration(duration);
}

void SkewBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = {target->getSkewX(), target->getSkewY()};
}

void SkewBy::update(float t) {
    if (!target_) return;
    // The difference is taken per axis, so a change by others to one skew angle leaves the path of
    // the other alone.
    start_ += Vec2(target_->getSkewX(), target_->getSkewY()) - previous_;
    previous_ = start_ + delta_ * t;
    target_->setSkewX(previous_.x);
    target_->setSkewY(previous_.y);
}

IntrusivePtr<Action> SkewBy::clone() const { return create(duration_, delta_.x, delta_.y); }
IntrusivePtr<Action> SkewBy::reverse() const { return create(duration_, -delta_.x, -delta_.y); }

// --- JumpBy / JumpTo ---------------------------------------------------------------

IntrusivePtr<JumpBy> JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return make<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    // A negative count is treated as 0, which turns the action into a straight move.
    jumps_ = std::max(jumps, 0);
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    start_ += target_->getPosition() - previous_;
    // The hop is part of the remembered position, so the next step does not mistake it for outside
    // movement. With delta (100, 0), height 40 and one jump, t = 0.5 puts the node at start + (50,
    // 40).
    previous_ = start_ + Vec2(delta_.x * t, delta_.y * t + hopHeight(t, height_, jumps_));
    target_->setPosition(previous_);
}

IntrusivePtr<Action> JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
// Just the travel is negated; the height keeps its sign, so the way back hops in the same vertical
// direction.
IntrusivePtr<Action> JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

IntrusivePtr<JumpTo> JumpTo::create(float duration, const Vec2& to, float height, int jumps) {
    return make<JumpTo>(duration, to, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& to, float height, int jumps) {
    to_ = to;
    height_ = height;
    jumps_ = std::max(jumps, 0);
    return initWithDuration(duration);
}

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpTo::update(float t) {
    if (!target_) return;
    Vec2 p = lerp(start_, to_, t);
    // The hop is added on top of the straight path and is 0 at t = 1, which leaves the node on the
    // goal itself.
    p.y += hopHeight(t, height_, jumps_);
    target_->setPosition(p);
}

IntrusivePtr<Action> JumpTo::clone() const { return create(duration_, to_, height_, jumps_); }

// --- Blink -----------------------------------------------------------------------------

IntrusivePtr<Blink> Blink::create(float duration, int times) { return make<Blink>(duration, times); }

bool Blink::init(float duration, int times) {
    times_ = std::max(times, 0);
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // This is the visibility that both the final update and an early stop put back.
    original_ = target->isVisible();
}

void Blink::stop() {
    // Stopping half-way must not leave the node hidden.
    if (target_) target_->setVisible(original_);
    // The restore needs target_, so it comes before the base class handles the stop.
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (!target_) return;
    // This test comes first for two reasons: zero times would divide by zero below, and t = 1 can
    // fall on the start of a slice, which counts as hidden.
    if (t >= 1 || times_ == 0) {
        target_->setVisible(original_);
        return;
    }
    // Each of the `times` slices is hidden in its first half, shown in its second.
    float slice = 1.0f / float(times_);
    // With 2 times a slice is 0.5 long: hidden from 0 up to and including 0.25, then shown until
    // 0.5. The starting visibility plays no part here, so a node that began hidden also flashes
    // into view.
    target_->setVisible(std::fmod(t, slice) > slice / 2);
}

IntrusivePtr<Action> Blink::clone() const { return create(duration_, times_); }
IntrusivePtr<Action> Blink::reverse() const { return create(duration_, times_); }

// --- FadeTo / FadeIn / FadeOut -------------------------------------------------------------

IntrusivePtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) { return make<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Starting from the present opacity lets a fade take over from a half-finished one without a
    // jump.
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(toByte(lerp(start_, to_, t)));
}

IntrusivePtr<Action> FadeTo::clone() const { return create(duration_, to_); }

IntrusivePtr<FadeIn> FadeIn::create(float duration) { return make<FadeIn>(duration); }
IntrusivePtr<Action> FadeIn::clone() const { return create(duration_); }
// The reverse runs to opacity 0, not back to the opacity before the fade: a node faded in from 100
// ends at 0.
IntrusivePtr<Action> FadeIn::reverse() const { return FadeOut::create(duration_); }

IntrusivePtr<FadeOut> FadeOut::create(float duration) { return make<FadeOut>(duration); }
IntrusivePtr<Action> FadeOut::clone() const { return create(duration_); }
// Likewise this runs to 255, whatever the opacity was before the fade out.
IntrusivePtr<Action> FadeOut::reverse() const { return FadeIn::create(duration_); }

// --- TintTo / TintBy -------------------------------------------------------------------------

IntrusivePtr<TintTo> TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return make<TintTo>(duration, r, g, b);
}

bool TintTo::init(float duration, uint8_t r, uint8_t g, uint8_t b) {
    to_ = {r, g, b};
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    // Each channel is blended in float from the fixed start and rounded just for writing, so
    // rounding errors do not build up from step to step.
    target_->setColor({toByte(lerp(start_.r, to_.r, t)), toByte(lerp(start_.g, to_.g, t)),
                       toByte(lerp(start_.b, to_.b, t))});
}

IntrusivePtr<Action> TintTo::clone() const { return create(duration_, to_.r, to_.g, to_.b); }

IntrusivePtr<TintBy> TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    return make<TintBy>(duration, dr, dg, db);
}

bool TintBy::init(float duration, int16_t dr, int16_t dg, int16_t db) {
    dr_ = dr;
    dg_ = dg;
    db_ = db;
    return initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    previous_ = target->getColor();
    // The start is held as floats beside the byte colour, because it may leave the range 0 to 255
    // as outside changes are added.
    start_[0] = previous_.r;
    start_[1] = previous_.g;
    start_[2] = previous_.b;
}

void TintBy::update(float t) {
    if (!target_) return;
    const Color3B& now = target_->getColor();
    // The comparison is with the rounded and limited colour written last, so that rounding is not
    // taken for a change by others. With red at 250 and a delta of 20, t = 0.5 writes 255; the
    // next step finds no difference, keeps the start at 250 and stays on the intended path.
    start_[0] += float(int(now.r) - int(previous_.r));
    start_[1] += float(int(now.g) - int(previous_.g));
    start_[2] += float(int(now.b) - int(previous_.b));
    previous_ = {toByte(start_[0] + dr_ * t), toByte(start_[1] + dg_ * t), toByte(start_[2] + db_ * t)};
    target_->setColor(previous_);
}

IntrusivePtr<Action> TintBy::clone() const { return create(duration_, dr_, dg_, db_); }

IntrusivePtr<Action> TintBy::reverse() const {
    // Negating an int16_t yields an int, hence the casts. The reverse restores the colour if no
    // channel hit a limit: 250 plus 20 stops at 255, and taking 20 off again gives 235.
    return create(duration_, int16_t(-dr_), int16_t(-dg_), int16_t(-db_));
}

}  // namespace eng
