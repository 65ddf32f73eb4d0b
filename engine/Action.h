#pragma once
// Action: something a node does over time. FiniteTimeAction has a duration;
// ActionInterval maps elapsed time to progress 0..1; ActionInstant happens at
// once. Actions are shared objects; clone() gives an unstarted copy.
#include "engine/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target) { target_ = originalTarget_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const { return true; }
    // Advances by dt seconds of the node's time.
    virtual void step(float dt) {}
    // Applies progress t in [0, 1].
    virtual void update(float t) {}
    virtual IntrusivePtr<Action> clone() const = 0;
    // The action that undoes this one; empty when there is none.
    virtual IntrusivePtr<Action> reverse() const { return nullptr; }

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

protected:
    float duration_ = 0;
};

// Progress is elapsed / duration, clamped; the last step applies exactly 1.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        elapsed_ = 0;
    }
    bool isDone() const override { return elapsed_ >= duration_; }
    void step(float dt) override {
        elapsed_ += dt;
        update(duration_ > 0 ? (elapsed_ >= duration_ ? 1.0f : elapsed_ / duration_) : 1.0f);
    }
    float getElapsed() const { return elapsed_; }
    // Time past the end in the last step; sequences hand it to the next part.
    // Composites report the leftover of their last part instead.
    virtual float getOvershoot() const { return elapsed_ > duration_ ? elapsed_ - duration_ : 0; }

protected:
    bool initWithDuration(float d) {
        duration_ = d > 0 ? d : 0;
        elapsed_ = 0;
        return true;
    }
    float elapsed_ = 0;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        done_ = false;
    }
    bool isDone() const override { return done_; }
    void step(float) override {
        done_ = true;
        update(1);
    }

protected:
    bool done_ = false;
};

}  // namespace eng
