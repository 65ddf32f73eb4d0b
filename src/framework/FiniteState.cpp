#include "framework/FiniteState.h"

#include <algorithm>

namespace FiniteState {

State& State::add_transition(int eventNumber, int stateNumber) {
    if (machine_.is_exist_event(eventNumber)) transitions_.emplace(&machine_.event(eventNumber), stateNumber);
    return *this;
}

State& State::inherit_transitions(int stateNumber) {
    inherited_.push_back(stateNumber);
    return *this;
}

int State::process(const Event* event) const {
    std::vector<const State*> visited;
    return lookup(event, visited);
}

// States that inherit each other in a ring are asked once each.
int State::lookup(const Event* event, std::vector<const State*>& visited) const {
    if (std::find(visited.begin(), visited.end(), this) != visited.end()) return -1;
    visited.push_back(this);
    auto own = transitions_.find(event);
    if (own != transitions_.end()) return own->second;
    for (int number : inherited_) {
        if (!machine_.is_exist_state(number)) continue;
        int answer = machine_.state(number).lookup(event, visited);
        if (answer != -1) return answer;
    }
    return -1;
}

void State::update(void* data) {
    if (update_) update_(data);
}

void State::onActivate() {
    std::vector<Callback> callbacks = onActivate_;
    for (auto& callback : callbacks) {
        if (callback) callback();
    }
}

void State::onDeactivate() {
    std::vector<Callback> callbacks = onDeactivate_;
    for (auto& callback : callbacks) {
        if (callback) callback();
    }
}

State& Machine::placeholderState() {
    static Machine nowhere;
    static State dummy(nowhere);
    dummy.set_string_name("dummy");
    dummy.set_name(-1);
    return dummy;
}

Event& Machine::placeholderEvent() {
    static Machine nowhere;
    static Event dummy(nowhere);
    dummy.set_string_name("dummy");
    dummy.set_name(-1);
    return dummy;
}

State& Machine::add_state(int number, State::Callback onActivate) {
    states_.push_back(std::make_unique<State>(*this));
    State& state = *states_.back();
    state.set_name(number);
    if (onActivate) state.add_onActivateCallBack(std::move(onActivate));
    return state;
}

Event& Machine::add_event(int number) {
    events_.push_back(std::make_unique<Event>(*this));
    events_.back()->set_name(number);
    return *events_.back();
}

State* Machine::findState(int number) const {
    for (const auto& state : states_) {
        if (state->get_name() == number) return state.get();
    }
    return nullptr;
}

Event* Machine::findEvent(int number) const {
    for (const auto& event : events_) {
        if (event->get_name() == number) return event.get();
    }
    return nullptr;
}

State& Machine::state(int number) {
    State* state = findState(number);
    return state ? *state : placeholderState();
}

Event& Machine::event(int number) {
    Event* event = findEvent(number);
    return event ? *event : placeholderEvent();
}

State& Machine::state(const std::string& name) {
    for (const auto& state : states_) {
        if (state->get_string_name() == name) return *state;
    }
    return placeholderState();
}

Event& Machine::event(const std::string& name) {
    for (const auto& event : events_) {
        if (event->get_string_name() == name) return *event;
    }
    return placeholderEvent();
}

bool Machine::is_exist_state(int number) const { return findState(number) != nullptr; }
bool Machine::is_exist_event(int number) const { return findEvent(number) != nullptr; }

bool Machine::is_exist_state(const std::string& name) const {
    return std::any_of(states_.begin(), states_.end(), [&](const auto& s) { return s->get_string_name() == name; });
}

bool Machine::is_exist_event(const std::string& name) const {
    return std::any_of(events_.begin(), events_.end(), [&](const auto& e) { return e->get_string_name() == name; });
}

void Machine::start(int number) {
    State* next = findState(number);
    if (!next) return;
    if (current_) current_->onDeactivate();
    current_ = next;
    current_->onActivate();
}

void Machine::push_event(int number) {
    Event* event = findEvent(number);
    if (!event) return;
    queue_.push_back(event);
    process();
}

void Machine::process() {
    // Most calls find nothing queued; an empty batch would still cost a
    // deque's allocation.
    if (queue_.empty()) return;
    std::deque<Event*> batch;
    batch.swap(queue_);
    for (Event* event : batch) {
        if (!current_) continue;
        const int destination = current_->process(event);
        State* next = destination == -1 ? nullptr : findState(destination);
        if (!next) continue;
        current_->onDeactivate();
        current_ = next;
        current_->onActivate();
    }
}

}  // namespace FiniteState
