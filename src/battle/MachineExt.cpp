/*
 * Wires up the states and events the machine already has from an XML element, passing parameters
 * and other child elements to the virtual loaders and entering the start state last, once the rest
 * is in place.
 */
#include "battle/MachineExt.h"

#include <string>

void MachineExt::load(const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string name = child.name();
        if (name == "transitions") {
            for (pugi::xml_node transition : child.children()) {
                if (transition.type() != pugi::node_element) continue;
                pugi::xml_attribute first = transition.first_attribute();
                if (!first) continue;
                FiniteState::State& from = state(std::string(transition.name()));
                FiniteState::Event& on = event(std::string(first.name()));
                FiniteState::State& to = state(std::string(first.value()));
                // Unknown names resolve to the placeholders, which take part in nothing.
                if (from.get_name() == -1 || on.get_name() == -1 || to.get_name() == -1) continue;
                from.add_transition(on.get_name(), to.get_name());
            }
        } else if (name == "params") {
            load_params(child);
        } else {
            load_other(child);
        }
    }
    const std::string start = element.attribute("start_state").as_string();
    // The local string hides the method of the same name, hence this->. An empty or unknown start
    // state leaves the machine in the state it already had.
    if (!start.empty() && is_exist_state(start)) this->start(state(start).get_name());
}
