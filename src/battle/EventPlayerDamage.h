#pragma once
// EventPlayerDamage: the player loses "damage" lives (1 by default); a
// negative damage gives lives, and the bases run "on_leveladdlife".
//
//   <on_die><playerdamage damage="-1"/></on_die>    a freed captive: one life more
#include <cstdint>
#include <string>

#include "framework/EventBase.h"

class EventPlayerDamage : public EventBase {
public:
    static eng::IntrusivePtr<EventPlayerDamage> create();

    void execute(NodeExt* context) override;
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string&) override { return std::string(); }

    int32_t getDamage() const { return damage_; }

private:
    int32_t damage_ = 1;
};
