/*
 * Runs a state machine whose states and events are found by number. A Machine owns both;
 * push_event() turns a number into an Event, process() takes it off the queue, and handle() asks
 * the current State for a destination and switches to it. A State answers from its own transitions
 * first and then from the states it inherits, which it finds through the machine at that moment.
 * Events have to be added before the transitions that name them, and start() has to pick a first
 * state before events have an effect.
 */
#include "framework/FiniteState.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace FiniteState {

namespace {

// The small-number index of states and events: the first one added with a
// number keeps its slot, as the first one wins a search of the list.
template <typename T>
void indexByNumber(std::vector<T*>& index, int number, T* item, int limit) {
    // Numbers outside 0 to limit - 1 stay out of the index, so a large number cannot blow up the
    // vector. With a limit of 32, number 5 in an empty index grows it to six slots, the first five
    // null, while number 40 is left to the list search.
    if (number < 0 || number >= limit) return;
    if (index.size() <= size_t(number)) index.resize(size_t(number) + 1, nullptr);
    if (!index[size_t(number)]) index[size_t(number)] = item;
}

// The item with that number, searching the list only for numbers the index
// does not cover.
template <typename T>
T* findByNumber(const std::vector<T*>& index, const std::vector<std::unique_ptr<T>>& list, int number, int limit) {
    // For a number in the covered range the index has the final word: a missing or null slot means
    // there is no such item, and the list is not searched.
    if (number >= 0 && number < limit) return size_t(number) < index.size() ? index[size_t(number)] : nullptr;
    for (const auto& item : list)
        if (item->get_name() == number) return item.get();
    return nullptr;
}

}  // namespace

// The event must already exist, but the destination is not checked, so a transition may name a
// state that is added later. Where several events share a number, event() gives the first one, the
// same one that push_event() finds, which is why comparing pointers is enough.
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

// Returns a pointer so that "no transition" (null) differs from a transition whose destination is
// -1. The pointer leads into transitions_ and holds only until another transition is added.
const int* State::findOwn(const Event* event) const {
    for (const auto& [from, to] : transitions_)
        if (from == event) return &to;
    return nullptr;
}

int State::process(const Event* event) const {
    // Most events are answered by the state itself, without a walk.
    if (const int* own = findOwn(event)) return *own;
    // Saves setting up the visited list for a state that inherits nothing.
    if (inherited_.empty()) return -1;
    std::vector<const State*> visited;
    return lookup(event, visited);
}

// States that inherit each other in a ring are asked once each.
int State::lookup(const Event* event, std::vector<const State*>& visited) const {
    // The list is shared by the whole walk. If 1 inherits 2 and 2 inherits 1, the walk asks 1,
    // then 2, then meets 1 again and gets -1, which ends it.
    if (std::find(visited.begin(), visited.end(), this) != visited.end()) return -1;
    visited.push_back(this);
    if (const int* own = findOwn(event)) return *own;
    for (int number : inherited_) {
        // Checked first because state() would otherwise hand back the shared placeholder. A state
        // inherited before it was added starts to count once it exists.
        if (!machine_.is_exist_state(number)) continue;
        // Depth first: everything the first inherited state can reach is asked before the second
        // one, and the first answer other than -1 wins.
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
    // A single callback is copied on its own, which spares the copy of the whole vector.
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
    // The placeholder needs a machine to refer to. This one starts without events, so a transition
    // added to the placeholder finds no event and is dropped.
    static Machine nowhere;
    static State dummy(nowhere);
    // Set again on each call, since callers get a reference to the one shared object and may have
    // renamed it.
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
    // Held by pointer, so that the returned reference, the index, inherited lookups and current_
    // stay valid when the vector grows.
    states_.push_back(std::make_unique<State>(*this));
    State& state = *states_.back();
    state.set_name(number);
    indexByNumber(stateByNumber_, number, &state, kDirectNumbers);
    if (onActivate) state.add_onActivateCallBack(std::move(onActivate));
    return state;
}

Event& Machine::add_event(int number) {
    events_.push_back(std::make_unique<Event>(*this));
    Event& event = *events_.back();
    event.set_name(number);
    indexByNumber(eventByNumber_, number, &event, kDirectNumbers);
    return event;
}

State* Machine::findState(int number) const { return findByNumber(stateByNumber_, states_, number, kDirectNumbers); }
Event* Machine::findEvent(int number) const { return findByNumber(eventByNumber_, events_, number, kDirectNumbers); }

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
    // Leaves before the current state is touched, so a wrong number runs no callbacks. Starting
    // the state that is already current runs its deactivation and activation callbacks again.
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
        // Emptied before handle() runs: a callback that pushes an event calls process() again, and
        // would otherwise find this event still queued and handle it twice.
        queue_.clear();
        handle(event);
        return;
    }
    std::vector<Event*> batch;
    batch.swap(queue_);
    for (Event* event : batch) handle(event);
}

void Machine::handle(Event* event) {
    // Before the first start() there is no state to ask, so the event is dropped.
    if (!current_) return;
    const int destination = current_->process(event);
    State* next = destination == -1 ? nullptr : findState(destination);
    if (!next) return;
    current_->onDeactivate();
    // Switched before the activation callbacks run, so that an event pushed from one of them is
    // judged from the new state. A transition from a state to itself goes through both sets of
    // callbacks as well.
    current_ = next;
    current_->onActivate();
}

}  // namespace FiniteState
