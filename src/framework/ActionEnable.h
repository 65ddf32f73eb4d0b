#pragma once
// ActionEnable and ActionDisable: instant actions that set the target's
// "enabled" layout attribute to "yes" / "no" (menu items, menus, scroll
// menus). Each is the other's reverse. In the action language: Enable[], Disable[].
#include "engine/Action.h"

class ActionEnable : public eng::ActionInstant {
public:
    static eng::IntrusivePtr<ActionEnable> create() { return eng::make<ActionEnable>(); }
    bool init() { return true; }
    void update(float t) override;
    eng::IntrusivePtr<eng::Action> clone() const override { return create(); }
    eng::IntrusivePtr<eng::Action> reverse() const override;
};

class ActionDisable : public eng::ActionInstant {
public:
    static eng::IntrusivePtr<ActionDisable> create() { return eng::make<ActionDisable>(); }
    bool init() { return true; }
    void update(float t) override;
    eng::IntrusivePtr<eng::Action> clone() const override { return create(); }
    eng::IntrusivePtr<eng::Action> reverse() const override { return ActionEnable::create(); }
};
