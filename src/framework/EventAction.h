#pragma once
// EventAction: starts or stops a named action of the node extension on the
// event's target. "run" starts a fresh copy, tagged with a number unique to
// the stored action, so "stop" stops every copy it started.
//   <action action="blink" state="run"/>   <runaction action="blink"/>
//   <stopaction action="blink" target="icon"/>
#include "framework/EventBase.h"

class EventAction : public EventBase {
public:
    static eng::IntrusivePtr<EventAction> create() { return eng::make<EventAction>(); }
    bool init() { return true; }

    void execute(NodeExt* context) override;
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string& name) override;

    // The tag under which copies of `action` run. Stored actions have the
    // tags from kFirstStoredActionTag up; the fixed tags of the engine and the
    // widgets (a menu item's press effect, a scroll menu's snap) lie below, so
    // stopping one never stops the other.
    static constexpr int kFirstStoredActionTag = 0x40000000;
    static int tagFor(const eng::Action* action);

protected:
    std::string actionName_;
    std::string state_;
};

class EventRunAction : public EventAction {
public:
    static eng::IntrusivePtr<EventRunAction> create() { return eng::make<EventRunAction>(); }
    EventRunAction() { state_ = "run"; }
};

class EventStopAction : public EventAction {
public:
    static eng::IntrusivePtr<EventStopAction> create() { return eng::make<EventStopAction>(); }
    EventStopAction() { state_ = "stop"; }
};
