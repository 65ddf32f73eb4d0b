#include "framework/FiniteState.h"

#include <algorithm>

namespace FiniteState {

State& State::add_transition(int eventNumber, int stateNumber) {
    if (!machine_.is_exist_event(eventNumber)) return *this;
    const Event* event = &machine_.event(eventNumber);
    if (!findOwn(event)) transitions_.emplace_back(event, stateNumber);
    return *this;
}

State& State::inherit_transitions(int stateNumber) {
    inherited_.push_back(stateNumber);
    return *this;
}

const int* State::findOwn(const Event* event) const {
    for (const auto& [from, to] : transitions_)
        if (from == event) return &to;
    return nullptr;
}

int State::process(const Event* event) const {
    // Most events are answered by the state itself, without a walk.
    if (const int* own = findOwn(event)) return *own;
    if (inherited_.empty()) return -1;
    std::vector<const State*> visited;
    return lookup(event, visited);
}

// States that inherit each other in a ring are asked once each.
int State::lookup(const Event* event, std::vector<const State*>& visited) const {
    if (std::find(visited.begin(), visited.end(), this) != visited.end()) return -1;
    visited.push_back(this);
    if (const int* own = findOwn(event)) return *own;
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

// Runs copies: a callback may add or clear callbacks of its own state.
void State::runAll(const std::vector<Callback>& callbacks) {
    if (callbacks.empty()) return;
    if (callbacks.size() == 1) {
        Callback only = callbacks.front();
        if (only) only();
        return;
    }
    std::vector<Callback> copies = callbacks;
    for (auto& callback : copies) {
        if (callback) callback();
    }
}

void State::onActivate() { runAll(onActivate_); }
void State::onDeactivate() { runAll(onDeactivate_); }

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
    if (number >= 0 && number < kDirectNumbers) {
        if (stateByNumber_.size() <= size_t(number)) stateByNumber_.resize(size_t(number) + 1, nullptr);
        if (!stateByNumber_[size_t(number)]) stateByNumber_[size_t(number)] = &state;
    }
    if (onActivate) state.add_onActivateCallBack(std::move(onActivate));
    return state;
}

Event& Machine::add_event(int number) {
    events_.push_back(std::make_unique<Event>(*this));
    Event& event = *events_.back();
    event.set_name(number);
    if (number >= 0 && number < kDirectNumbers) {
        if (eventByNumber_.size() <= size_t(number)) eventByNumber_.resize(size_t(number) + 1, nullptr);
        if (!eventByNumber_[size_t(number)]) eventByNumber_[size_t(number)] = &event;
    }
    return event;
}

State* Machine::findState(int number) const {
    if (number >= 0 && number < kDirectNumbers) return size_t(number) < stateByNumber_.size() ? stateByNumber_[size_t(number)] : nullptr;
    for (const auto& state : states_) {
        if (state->get_name() == number) return state.get();
    }
    return nullptr;
}

Event* Machine::findEvent(int number) const {
    if (number >= 0 && number < kDirectNumbers) return size_t(number) < eventByNumber_.size() ? eventByNumber_[size_t(number)] : nullptr;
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
    if (queue_.empty()) return;
    // The usual case, one event: taken off the queue in place, so that the
    // queue keeps its storage for the next frame.
    if (queue_.size() == 1) {
        Event* event = queue_.front();
        queue_.clear();
        handle(event);
        return;
    }
    std::vector<Event*> batch;
    batch.swap(queue_);
    for (Event* event : batch) handle(event);
}

void Machine::handle(Event* event) {
    if (!current_) return;
    const int destination = current_->process(event);
    State* next = destination == -1 ? nullptr : findState(destination);
    if (!next) return;
    current_->onDeactivate();
    current_ = next;
    current_->onActivate();
}

}  // namespace FiniteState
