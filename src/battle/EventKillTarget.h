#pragma once
// EventKillTarget: sets a unit's health to 0, so the board lets it die on
// its next step: the unit of that node name on the board, or without a
// name, the first target of the unit that runs the event. Nothing happens
// when there is no such unit.
//
//   <on_die><killtarget target="gate_chain"/></on_die>
//   <on_shoot><killtarget/></on_shoot>
#include <string>

#include "framework/EventBase.h"

class EventKillTarget : public EventBase {
public:
    static eng::IntrusivePtr<EventKillTarget> create();

    void execute(NodeExt* context) override;
    // "target" names the victim here, not the node the event acts on.
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string&) override { return std::string(); }

    const std::string& getVictim() const { return victim_; }

private:
    std::string victim_;
};
