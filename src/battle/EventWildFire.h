#pragma once
// EventWildFire: fire left by a unit. With action "shoot", burning ground
// leading from the target in one of the diagonal directions 45, 135, 225 or
// 315 (any other direction does nothing), drawn in the node at the "parent"
// path from the target; with any other action, a fire burning on the
// target itself. The battle screen draws the fire (FireDrawing).
//
//   <on_die0><createwildfire action="shoot" direction="315" parent=".."/></on_die0>
//   <oncreate><createwildfire action="burn" target="fire_anchor"/></oncreate>
#include <cstdint>
#include <string>

#include "framework/EventBase.h"

class EventWildFire : public EventBase {
public:
    static eng::IntrusivePtr<EventWildFire> create();

    void execute(NodeExt* context) override;
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string&) override { return std::string(); }

    const std::string& getAction() const { return action_; }
    const std::string& getParent() const { return parent_; }

private:
    int32_t direction_ = 0;
    std::string action_;
    std::string parent_;
};
