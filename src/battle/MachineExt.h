#pragma once
// MachineExt: a state machine that reads its transitions, parameters and
// start state from XML. The states and events themselves are made in code
// by the deriving class; the element only connects them by name.
//
//   <machine_unit start_state="readyfire">
//     <transitions>
//       <readyfire die="death"/>     state, event, destination (first attribute only)
//       <death stop="stop"/>
//     </transitions>
//     <params> ... </params>         handed to load_params
//   </machine_unit>
#include <pugixml.hpp>

#include "framework/FiniteState.h"

class MachineExt : public FiniteState::Machine {
public:
    void load(const pugi::xml_node& element);

protected:
    virtual void load_params(const pugi::xml_node& element) {}
    virtual void load_other(const pugi::xml_node& element) {}
};
