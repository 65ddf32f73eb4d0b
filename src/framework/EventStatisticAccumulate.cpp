/*
 * Parameters are collected as the event is loaded and handed over unchanged at each execute,
 * through a hook shared by all events of this type.
 */
#include "framework/EventStatisticAccumulate.h"

#include "framework/ValueConvert.h"

std::function<void(const std::string&, const ParamCollection&, bool)> EventStatisticAccumulate::Accumulate;

void EventStatisticAccumulate::setParam(const std::string& name, const std::string& value) {
    if (name == "event") {
        eventName_ = value;
    } else if (name == "params") {
        // The text is parsed here, once, so execute passes a ready collection.
        params_.parse(value);
    } else if (name == "push") {
        push_ = strToBool(value);
    } else {
        EventBase::setParam(name, value);
    }
}

std::string EventStatisticAccumulate::getParam(const std::string& name) {
    if (name == "event") return eventName_;
    if (name == "params") return params_.string();
    if (name == "push") return toStr(push_);
    return {};
}
