/*
 * Starts fire from a target node, in one of two ways chosen by action_. Both the fire and the
 * parent path start from the node getTarget returns, which need not be the one running the event;
 * without a target nothing happens.
 */
#include "battle/EventWildFire.h"

#include "battle/WildFire.h"
#include "framework/NodePath.h"
#include "framework/ValueConvert.h"

eng::IntrusivePtr<EventWildFire> EventWildFire::create() { return eng::IntrusivePtr<EventWildFire>(new EventWildFire()); }

void EventWildFire::setParam(const std::string& name, const std::string& value) {
    if (name == "direction") {
        direction_ = strToInt(value);
    } else if (name == "action") {
        action_ = value;
    } else if (name == "parent") {
        parent_ = value;
    } else {
        EventBase::setParam(name, value);
    }
}

void EventWildFire::execute(NodeExt* context) {
    eng::Node* target = getTarget(context);
    if (!target) return;
    // Every action but "shoot", an unset one included, burns on the target and ignores direction
    // and parent.
    if (action_ != "shoot") {
        WildFire::createFire(target);
        return;
    }
    eng::Node* layer = getNodeByPath(target, parent_);
    // Exact matches only: 44 or 405 creates nothing, and so does the default 0.
    switch (direction_) {
        case 45: WildFire::create45(target, layer); break;
        case 135: WildFire::create135(target, layer); break;
        case 225: WildFire::create225(target, layer); break;
        case 315: WildFire::create315(target, layer); break;
        default: break;
    }
}
