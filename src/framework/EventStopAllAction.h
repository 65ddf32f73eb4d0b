#pragma once
// EventStopAllAction: stops every action running on the target.
//   <stopallaction target="icon"/>
#include "framework/EventBase.h"

class EventStopAllAction : public EventBase {
public:
    static eng::IntrusivePtr<EventStopAllAction> create() { return eng::make<EventStopAllAction>(); }
    bool init() { return true; }

    void execute(NodeExt* context) override {
        if (eng::Node* target = getTarget(context)) target->stopAllActions();
    }
    std::string getParam(const std::string&) override { return {}; }
};
