/*
 * Wraps an interval action so that its progress follows a curve from Easing.h. ActionEase holds
 * the inner action, and the concrete classes supply the curve through ease(). Curves that take
 * nothing but progress share CurveEase, while those with a rate or a swing period store it in
 * RateEase or PeriodEase and pass it along on each call. Cloning builds a new ease of the same
 * concrete class, and reversing is left to each concrete class because the matching curve differs.
 */
#pragma once
// Ease actions: run an interval action with its progress passed through an
// easing curve (see Easing.h). The inner action keeps its duration; its end
// value stays exact because every curve ends on exactly 1.
#include "engine/Action.h"
#include "engine/Easing.h"

namespace eng {

class ActionEase : public ActionInterval {
public:
    bool init(IntrusivePtr<ActionInterval> inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    // Maps linear progress to eased progress. It is const and depends on its argument and the
    // stored parameter alone, so a new ease class should keep no per-run state here.
    virtual float ease(float t) const = 0;
    IntrusivePtr<ActionInterval> clonedInner() const;
    IntrusivePtr<ActionInterval> reversedInner() const;

    IntrusivePtr<ActionInterval> inner_;
    bool innerRunning_ = false;
};

// An ease whose curve has no parameter.
template <class Self, float (*Curve)(float)>
class CurveEase : public ActionEase {
public:
    // Self is the concrete class, so create() returns that type and not the shared base. Naming
    // Self before it is complete works because these bodies are instantiated later.
    static IntrusivePtr<Self> create(IntrusivePtr<ActionInterval> inner) { return make<Self>(std::move(inner)); }
    // Going through create() gives the copy the concrete type, so subclasses need no clone() of
    // their own. The return type stays IntrusivePtr<Action> because smart pointers can't be
    // covariant return types.
    IntrusivePtr<Action> clone() const override { return create(clonedInner()); }

protected:
    float ease(float t) const override { return Curve(t); }
};

// An ease with a rate: t^rate and its relatives.
class RateEase : public ActionEase {
public:
    bool init(IntrusivePtr<ActionInterval> inner, float rate);
    float getRate() const { return rate_; }

protected:
    // With easeIn, a rate of 2 turns progress 0.5 into 0.25; a rate of 1 leaves progress linear.
    float rate_ = 1;
};

// Slow at the start for rates above 1. The rate has to be carried into copies, so clone() is
// written per class here, unlike in CurveEase.
class EaseIn : public RateEase {
public:
    static IntrusivePtr<EaseIn> create(IntrusivePtr<ActionInterval> inner, float rate);
    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;

protected:
    float ease(float t) const override { return easing::easeIn(t, rate_); }
};

// Uses the mirrored power t^(1/rate): with a rate of 2, progress 0.25 already gives 0.5.
class EaseOut : public RateEase {
public:
    static IntrusivePtr<EaseOut> create(IntrusivePtr<ActionInterval> inner, float rate);
    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;

protected:
    float ease(float t) const override { return easing::easeOut(t, rate_); }
};

class EaseInOut : public RateEase {
public:
    static IntrusivePtr<EaseInOut> create(IntrusivePtr<ActionInterval> inner, float rate);
    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;

protected:
    float ease(float t) const override { return easing::easeInOut(t, rate_); }
};

// Reversing an "in" curve gives the "out" curve and back; "in-out" curves
// reverse to themselves.
class BounceIn : public CurveEase<BounceIn, easing::bounceIn> {
public:
    IntrusivePtr<Action> reverse() const override;
};
class BounceOut : public CurveEase<BounceOut, easing::bounceOut> {
public:
    IntrusivePtr<Action> reverse() const override;
};
class BounceInOut : public CurveEase<BounceInOut, easing::bounceInOut> {
public:
    IntrusivePtr<Action> reverse() const override;
};

// The back curves return values outside [0, 1] between their ends, so an inner action can be asked
// for positions beyond its start or end value.
class BackIn : public CurveEase<BackIn, easing::backIn> {
public:
    IntrusivePtr<Action> reverse() const override;
};
class BackOut : public CurveEase<BackOut, easing::backOut> {
public:
    IntrusivePtr<Action> reverse() const override;
};
class BackInOut : public CurveEase<BackInOut, easing::backInOut> {
public:
    IntrusivePtr<Action> reverse() const override;
};

class SineIn : public CurveEase<SineIn, easing::sineIn> {
public:
    IntrusivePtr<Action> reverse() const override;
};
class SineOut : public CurveEase<SineOut, easing::sineOut> {
public:
    IntrusivePtr<Action> reverse() const override;
};
class SineInOut : public CurveEase<SineInOut, easing::sineInOut> {
public:
    IntrusivePtr<Action> reverse() const override;
};

// A plain exponential never reaches 0, but Easing.h promises exact values at both ends, so the
// inner action still starts and finishes exactly.
class ExponentialIn : public CurveEase<ExponentialIn, easing::exponentialIn> {
public:
    IntrusivePtr<Action> reverse() const override;
};
class ExponentialOut : public CurveEase<ExponentialOut, easing::exponentialOut> {
public:
    IntrusivePtr<Action> reverse() const override;
};
class ExponentialInOut : public CurveEase<ExponentialInOut, easing::exponentialInOut> {
public:
    IntrusivePtr<Action> reverse() const override;
};

// An ease with a swing period (0.3 is the usual value).
class PeriodEase : public ActionEase {
public:
    bool init(IntrusivePtr<ActionInterval> inner, float period);

protected:
    // Measured in progress, not seconds: 0.3 is a swing of 0.6 seconds in a two-second action.
    float period_ = 0.3f;
};

class ElasticIn : public PeriodEase {
public:
    static IntrusivePtr<ElasticIn> create(IntrusivePtr<ActionInterval> inner, float period = 0.3f);
    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;

protected:
    // The curve itself replaces a period of 0 or less with its usual value.
    float ease(float t) const override { return easing::elasticIn(t, period_); }
};

class ElasticOut : public PeriodEase {
public:
    static IntrusivePtr<ElasticOut> create(IntrusivePtr<ActionInterval> inner, float period = 0.3f);
    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;

protected:
    float ease(float t) const override { return easing::elasticOut(t, period_); }
};

class ElasticInOut : public PeriodEase {
public:
    static IntrusivePtr<ElasticInOut> create(IntrusivePtr<ActionInterval> inner, float period = 0.3f);
    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;

protected:
    float ease(float t) const override { return easing::elasticInOut(t, period_); }
};

}  // namespace eng
