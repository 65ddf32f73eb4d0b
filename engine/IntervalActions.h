#pragma once
// Interval actions: a node property changed over a duration. "To" actions
// end exactly on their target; "By" actions add their change relative to the
// value they set in the previous step, so several of them on one node (or
// code moving the node meanwhile) add up.
#include <cstdint>

#include "engine/Action.h"
#include "engine/Color.h"
#include "engine/Geometry.h"

namespace eng {

// Waits; does nothing to the node.
class DelayTime : public ActionInterval {
public:
    static IntrusivePtr<DelayTime> create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;
};

class MoveTo : public ActionInterval {
public:
    static IntrusivePtr<MoveTo> create(float duration, const Vec2& to);
    bool init(float duration, const Vec2& to);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    IntrusivePtr<Action> clone() const override;

private:
    Vec2 start_, to_;
};

class MoveBy : public ActionInterval {
public:
    static IntrusivePtr<MoveBy> create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;

private:
    Vec2 delta_, start_, previous_;
};

class ScaleTo : public ActionInterval {
public:
    static IntrusivePtr<ScaleTo> create(float duration, float scale) { return create(duration, scale, scale); }
    static IntrusivePtr<ScaleTo> create(float duration, float sx, float sy);
    bool init(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    IntrusivePtr<Action> clone() const override;

private:
    Vec2 start_, to_;
};

// Multiplies the scale by the factors over the duration.
class ScaleBy : public ActionInterval {
public:
    static IntrusivePtr<ScaleBy> create(float duration, float scale) { return create(duration, scale, scale); }
    static IntrusivePtr<ScaleBy> create(float duration, float sx, float sy);
    bool init(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    IntrusivePtr<Action> clone() const override;
    // Undoes the factors; an axis with factor 0 cannot be undone and is left as it is.
    IntrusivePtr<Action> reverse() const override;

private:
    Vec2 factor_, start_, previous_;
};

// Degrees, straight from the current rotation to the target (no wrapping).
class RotateTo : public ActionInterval {
public:
    static IntrusivePtr<RotateTo> create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    IntrusivePtr<Action> clone() const override;

private:
    float start_ = 0, to_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static IntrusivePtr<RotateBy> create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;

private:
    float delta_ = 0, start_ = 0, previous_ = 0;
};

class SkewTo : public ActionInterval {
public:
    static IntrusivePtr<SkewTo> create(float duration, float skewX, float skewY);
    bool init(float duration, float skewX, float skewY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    IntrusivePtr<Action> clone() const override;

private:
    Vec2 start_, to_;
};

class SkewBy : public ActionInterval {
public:
    static IntrusivePtr<SkewBy> create(float duration, float deltaX, float deltaY);
    bool init(float duration, float deltaX, float deltaY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;

private:
    Vec2 delta_, start_, previous_;
};

// Moves by delta in the given number of parabolic hops of the given height.
class JumpBy : public ActionInterval {
public:
    static IntrusivePtr<JumpBy> create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;

private:
    Vec2 delta_, start_, previous_;
    float height_ = 0;
    int jumps_ = 0;
};

// Hops to a position and lands exactly on it.
class JumpTo : public ActionInterval {
public:
    static IntrusivePtr<JumpTo> create(float duration, const Vec2& to, float height, int jumps);
    bool init(float duration, const Vec2& to, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    IntrusivePtr<Action> clone() const override;

private:
    Vec2 start_, to_;
    float height_ = 0;
    int jumps_ = 0;
};

// Hides and shows the node `times` times; the visibility it had at the start
// comes back at the end, and when the blink is stopped early.
class Blink : public ActionInterval {
public:
    static IntrusivePtr<Blink> create(float duration, int times);
    bool init(float duration, int times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;

private:
    int times_ = 0;
    bool original_ = true;
};

class FadeTo : public ActionInterval {
public:
    static IntrusivePtr<FadeTo> create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    IntrusivePtr<Action> clone() const override;

protected:
    uint8_t start_ = 0, to_ = 0;
};

// Fades to full opacity; reversed it is a FadeOut.
class FadeIn : public FadeTo {
public:
    static IntrusivePtr<FadeIn> create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 255); }
    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;
};

// Fades to full transparency; reversed it is a FadeIn.
class FadeOut : public FadeTo {
public:
    static IntrusivePtr<FadeOut> create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 0); }
    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static IntrusivePtr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b);
    bool init(float duration, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    IntrusivePtr<Action> clone() const override;

private:
    Color3B start_, to_;
};

// Adds to each colour channel; channels stay within 0..255.
class TintBy : public ActionInterval {
public:
    static IntrusivePtr<TintBy> create(float duration, int16_t dr, int16_t dg, int16_t db);
    bool init(float duration, int16_t dr, int16_t dg, int16_t db);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;

private:
    int16_t dr_ = 0, dg_ = 0, db_ = 0;
    float start_[3] = {0, 0, 0};
    Color3B previous_;
};

}  // namespace eng
