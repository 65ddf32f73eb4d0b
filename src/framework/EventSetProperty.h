#pragma once
// EventSetProperty: applies one layout attribute to the target, as if it
// were written on the target's element (class-specific names work too).
// The value is macro-expanded when loaded and again when applied.
//   <setproperty target="title" property="text" value="##level_name##"/>
#include "framework/EventBase.h"

class EventSetProperty : public EventBase {
public:
    static eng::IntrusivePtr<EventSetProperty> create() { return eng::make<EventSetProperty>(); }
    bool init() { return true; }

    void execute(NodeExt* context) override;
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string& name) override;

private:
    int property_ = 0;  // 0 when the name is not in the property table
    std::string propertyName_;
    std::string value_;
};
