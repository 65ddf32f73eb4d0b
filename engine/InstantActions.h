#pragma once
// Instant actions: one change to the node, done in the step that reaches
// them (in a sequence: the moment the parts before them end).
#include <functional>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace eng {

class Show : public ActionInstant {
public:
    static IntrusivePtr<Show> create();
    bool init() { return true; }
    void update(float t) override;
    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;
};

class Hide : public ActionInstant {
public:
    static IntrusivePtr<Hide> create();
    bool init() { return true; }
    void update(float t) override;
    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;
};

class ToggleVisibility : public ActionInstant {
public:
    static IntrusivePtr<ToggleVisibility> create();
    bool init() { return true; }
    void update(float t) override;
    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;
};

// Removes the node from its parent with cleanup, so its other actions and
// callbacks stop too. Safe from inside the node's own actions.
class RemoveSelf : public ActionInstant {
public:
    static IntrusivePtr<RemoveSelf> create();
    bool init() { return true; }
    void update(float t) override;
    IntrusivePtr<Action> clone() const override;
};

// Calls a function.
class CallFunc : public ActionInstant {
public:
    static IntrusivePtr<CallFunc> create(std::function<void()> fn);
    bool init(std::function<void()> fn);
    void update(float t) override;
    IntrusivePtr<Action> clone() const override;

private:
    std::function<void()> fn_;
};

// Calls a function with the node that runs the action.
class CallFuncN : public ActionInstant {
public:
    static IntrusivePtr<CallFuncN> create(std::function<void(Node*)> fn);
    bool init(std::function<void(Node*)> fn);
    void update(float t) override;
    IntrusivePtr<Action> clone() const override;

private:
    std::function<void(Node*)> fn_;
};

// Puts the node at a position.
class Place : public ActionInstant {
public:
    static IntrusivePtr<Place> create(const Vec2& position);
    bool init(const Vec2& position);
    void update(float t) override;
    IntrusivePtr<Action> clone() const override;

private:
    Vec2 position_;
};

}  // namespace eng
