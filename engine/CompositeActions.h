#pragma once
// Composite actions: actions built from other actions. Time is handed on
// exactly: when a part ends inside a frame, the rest of that frame goes to
// what comes next (the next part of a sequence, the next round of a repeat),
// so several parts, instants included, may finish in one long frame, each
// once and in order.
//
// Composites are driven two ways: step(dt) by time (the action manager, a
// parent sequence or repeat) and update(t) by progress (an ease around them).
// Copies made by clone() share nothing with the original.
#include <vector>

#include "engine/Action.h"
#include "engine/Node.h"

namespace eng {

using FiniteTimeActions = std::vector<IntrusivePtr<FiniteTimeAction>>;

// Keeps the finite-time actions among any actions; the rest become empty.
template <class T>
IntrusivePtr<FiniteTimeAction> asFiniteTimeAction(const IntrusivePtr<T>& action) {
    return IntrusivePtr<FiniteTimeAction>(dynamic_cast<FiniteTimeAction*>(action.get()));
}

// The parts one after another. Empty parts are left out; a sequence without
// parts is done at once.
class Sequence : public ActionInterval {
public:
    static IntrusivePtr<Sequence> create(FiniteTimeActions parts);
    // Any actions (for example the results of reverse()); those that are not
    // finite-time actions are left out.
    template <class... Ts>
    static IntrusivePtr<Sequence> create(const IntrusivePtr<Ts>&... parts) {
        return create(FiniteTimeActions{asFiniteTimeAction(parts)...});
    }
    bool init(FiniteTimeActions parts);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override;
    float getOvershoot() const override;
    IntrusivePtr<Action> clone() const override;
    // The reversed parts in reverse order; empty when a part has no reverse.
    IntrusivePtr<Action> reverse() const override;
    const FiniteTimeActions& getParts() const { return parts_; }

private:
    bool running(unsigned run) const { return target_ && run == run_; }
    void startPart(size_t i);
    void seekPart(size_t i, float t);

    FiniteTimeActions parts_;
    std::vector<float> ends_;      // time at which each part ends
    std::vector<char> started_;    // started and not yet stopped
    std::vector<char> applied_;    // zero-length part already applied (progress mode)
    size_t current_ = 0;
    float overshoot_ = 0;
    unsigned run_ = 0;             // changes on every start, to notice restarts
};

// The parts at the same time; it ends with its longest part.
class Spawn : public ActionInterval {
public:
    static IntrusivePtr<Spawn> create(FiniteTimeActions parts);
    template <class... Ts>
    static IntrusivePtr<Spawn> create(const IntrusivePtr<Ts>&... parts) {
        return create(FiniteTimeActions{asFiniteTimeAction(parts)...});
    }
    bool init(FiniteTimeActions parts);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override;
    float getOvershoot() const override;
    IntrusivePtr<Action> clone() const override;
    // Every part reversed, the shorter ones delayed so all end together;
    // empty when a part has no reverse.
    IntrusivePtr<Action> reverse() const override;
    const FiniteTimeActions& getParts() const { return parts_; }

private:
    bool running(unsigned run) const { return target_ && run == run_; }

    FiniteTimeActions parts_;
    std::vector<char> finished_;
    float overshoot_ = 0;
    unsigned run_ = 0;
};

// The action `times` times in a row, restarted from the node's state at the
// end of the previous round (so relative actions add up).
class Repeat : public ActionInterval {
public:
    static IntrusivePtr<Repeat> create(IntrusivePtr<FiniteTimeAction> action, unsigned times);
    bool init(IntrusivePtr<FiniteTimeAction> action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override;
    float getOvershoot() const override;
    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;
    unsigned getTimes() const { return times_; }
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    bool running(unsigned run) const { return target_ && run == run_; }

    IntrusivePtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned count_ = 0;
    bool innerRunning_ = false;
    float overshoot_ = 0;
    unsigned run_ = 0;
};

// The action over and over; never done. An action of zero length runs once
// per frame.
class RepeatForever : public ActionInterval {
public:
    static IntrusivePtr<RepeatForever> create(IntrusivePtr<ActionInterval> action);
    bool init(IntrusivePtr<ActionInterval> action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    bool running(unsigned run) const { return target_ && run == run_; }

    IntrusivePtr<ActionInterval> inner_;
    unsigned run_ = 0;
};

// Runs an action faster (speed > 1) or slower; the speed may change while it
// runs. Not a finite-time action itself, so it cannot be part of a sequence.
class Speed : public Action {
public:
    static IntrusivePtr<Speed> create(IntrusivePtr<ActionInterval> action, float speed);
    bool init(IntrusivePtr<ActionInterval> action, float speed);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;
    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    IntrusivePtr<ActionInterval> inner_;
    float speed_ = 1;
};

// Runs an action on another node (kept alive by this action), for use in a
// sequence of the node that runs it.
class TargetedAction : public ActionInterval {
public:
    static IntrusivePtr<TargetedAction> create(IntrusivePtr<Node> target, IntrusivePtr<FiniteTimeAction> action);
    bool init(IntrusivePtr<Node> target, IntrusivePtr<FiniteTimeAction> action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override;
    float getOvershoot() const override;
    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;

private:
    IntrusivePtr<Node> forced_;
    IntrusivePtr<FiniteTimeAction> inner_;
    float lastStep_ = 0;
    bool innerRunning_ = false;
};

}  // namespace eng
