/*
 * Passes a unit's fire on to the drawing functions, and draws nothing where they are not set.
 * execute gets its target from the base event; "shoot" then looks up the layer relative to that
 * target and accepts the four diagonal directions, while any other action, an empty one included,
 * sets the target itself burning.
 */
#include "battle/EventWildFire.h"

#include "battle/FireDrawing.h"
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
    if (action_ != "shoot") {
        if (FireDrawing::fireOn) FireDrawing::fireOn(target);
        return;
    }
    eng::Node* layer = getNodeByPath(target, parent_);
    switch (direction_) {
        case 45:
        case 135:
        case 225:
        case 315:
            if (FireDrawing::burningGround) FireDrawing::burningGround(target, layer, direction_);
            break;
        default: break;
    }
}
