#pragma once
// FiniteState: a small event-driven state machine. States and events are
// numbers chosen by the owner (with optional text names for data files).
// Each state maps events to the number of the next state, may fall back on
// the transitions of states it inherits, and runs callbacks when it becomes
// current, when it stops being current, and once per frame (update).
//
//   FiniteState::Machine m;
//   m.add_event(kHit);
//   m.add_state(kIdle).add_transition(kHit, kHurt);
//   m.add_state(kHurt, [] { playHurt(); });
//   m.start(kIdle);
//   m.push_event(kHit);   // kIdle -> kHurt, playHurt() runs before this returns
//
// Events are queued and processed in order; an event pushed from inside a
// callback is processed at once by a nested pass that sees only the events
// queued since the outer pass took its batch. An event that leads nowhere
// from the current state is dropped.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace FiniteState {

class Machine;

class Event {
public:
    explicit Event(Machine& machine) : machine_(machine) {}
    void set_name(int number) { number_ = number; }
    int get_name() const { return number_; }
    void set_string_name(const std::string& name) { textName_ = name; }
    const std::string& get_string_name() const { return textName_; }
    Machine& machine() const { return machine_; }

private:
    Machine& machine_;
    std::string textName_;
    int number_ = -1;
};

class State {
public:
    using Callback = std::function<void()>;
    using UpdateCallback = std::function<void(void* data)>;

    explicit State(Machine& machine) : machine_(machine) {}
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    virtual ~State() = default;

    // Leads `eventNumber` to `stateNumber`; the first transition added for
    // an event stays. Events the machine does not have are ignored.
    virtual State& add_transition(int eventNumber, int stateNumber);
    // Falls back on that state's transitions, in the order inherited.
    virtual State& inherit_transitions(int stateNumber);
    // The destination number for the event, -1 when there is none.
    virtual int process(const Event* event) const;
    virtual void update(void* data);
    virtual void onActivate();
    virtual void onDeactivate();

    void add_onActivateCallBack(Callback callback) { onActivate_.push_back(std::move(callback)); }
    void add_onDeactivateCallBack(Callback callback) { onDeactivate_.push_back(std::move(callback)); }
    void clear_onActivateCallBack() { onActivate_.clear(); }
    void clear_onDeactivateCallBack() { onDeactivate_.clear(); }
    void set_updateCallback(UpdateCallback callback) { update_ = std::move(callback); }

    void set_name(int number) { number_ = number; }
    int get_name() const { return number_; }
    void set_string_name(const std::string& name) { textName_ = name; }
    const std::string& get_string_name() const { return textName_; }
    Machine& machine() const { return machine_; }

private:
    int lookup(const Event* event, std::vector<const State*>& visited) const;
    const int* findOwn(const Event* event) const;
    static void runAll(const std::vector<Callback>& callbacks);

    Machine& machine_;
    std::string textName_;
    int number_ = -1;
    // (event, destination) in the order added; a unit's states have a
    // handful, so a scan beats a tree.
    std::vector<std::pair<const Event*, int>> transitions_;
    std::vector<int> inherited_;
    std::vector<Callback> onActivate_;
    std::vector<Callback> onDeactivate_;
    UpdateCallback update_;
};

class Machine {
public:
    Machine() = default;
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;
    virtual ~Machine() = default;

    State& add_state(int number, State::Callback onActivate = nullptr);
    Event& add_event(int number);

    // The first state or event with that number or text name; a shared
    // placeholder named "dummy" with number -1 when there is none.
    State& state(int number);
    Event& event(int number);
    State& state(const std::string& name);
    Event& event(const std::string& name);
    bool is_exist_state(int number) const;
    bool is_exist_state(const std::string& name) const;
    bool is_exist_event(int number) const;
    bool is_exist_event(const std::string& name) const;

    // Makes that state current: the old one's deactivation callbacks, then
    // the new one's activation callbacks. An unknown number changes nothing.
    void start(int number);
    // Queues the event with that number and processes the queue. An unknown
    // number does nothing.
    void push_event(int number);
    void process();
    State* current_state() const { return current_; }

    static State& placeholderState();
    static Event& placeholderEvent();

private:
    State* findState(int number) const;
    Event* findEvent(int number) const;
    void handle(Event* event);

    State* current_ = nullptr;
    std::vector<std::unique_ptr<State>> states_;
    std::vector<std::unique_ptr<Event>> events_;
    // The first state and event for each small number, for the lookups a
    // unit makes every frame; other numbers are searched in the lists.
    static constexpr int kDirectNumbers = 32;
    std::vector<State*> stateByNumber_;
    std::vector<Event*> eventByNumber_;
    // Keeps its capacity between frames: pushing and processing one event
    // allocates nothing.
    std::vector<Event*> queue_;
};

}  // namespace FiniteState
