/*
 * Builds the fixed states and events of a unit and gives the timed states their clock work.
 * Entering a timed state loads the shared timer_ from that state's duration; frame updates take dt
 * off it, and when it runs out an event is pushed, which the loaded transitions turn into the next
 * state. init must come before load, since load finds states and events by the names registered
 * there.
 */
#include "battle/MachineUnit.h"

#include <string>

#include "framework/ValueConvert.h"

namespace {

struct Named {
    int number;
    const char* name;
};

// These are the names the definition files use. Sleep, move and stop each name both a state and an
// event, so the two tables stay apart.
constexpr Named kStates[] = {
    {MachineUnit::kSleep, "sleep"},         {MachineUnit::kCocking, "cocking"},
    {MachineUnit::kRelaxation, "relaxation"}, {MachineUnit::kReadyFire, "readyfire"},
    {MachineUnit::kCharging, "charging"},   {MachineUnit::kWaitTarget, "waittarget"},
    {MachineUnit::kMove, "move"},           {MachineUnit::kStop, "stop"},
    {MachineUnit::kDeath, "death"},
};

constexpr Named kEvents[] = {
    {MachineUnit::kSeeTarget, "seetarget"}, {MachineUnit::kReady, "ready"},
    {MachineUnit::kCharge, "charge"},       {MachineUnit::kNoTarget, "notarget"},
    {MachineUnit::kRelax, "relax"},         {MachineUnit::kEventSleep, "sleep"},
    {MachineUnit::kEventMove, "move"},      {MachineUnit::kEventStop, "stop"},
    {MachineUnit::kDie, "die"},
};

float floatAttr(const pugi::xml_node& element, const char* child, const char* attribute, float defaultValue) {
    pugi::xml_attribute a = element.child(child).attribute(attribute);
    return a ? strToFloat(a.as_string()) : defaultValue;
}

}  // namespace

bool MachineUnit::init() {
    for (const Named& e : kEvents) add_event(e.number).set_string_name(e.name);
    for (const Named& s : kStates) add_state(s.number).set_string_name(s.name);

    state(kSleep).add_onActivateCallBack([this] {
        timer_ = 0;
        on_sleep(0);
    });
    state(kCocking).add_onActivateCallBack([this] {
        timer_ = cockingDuration_;
        on_cocking(timer_);
    });
    // update passes the address of its float dt through an untyped pointer, so the callbacks must
    // cast it back to exactly that type.
    state(kCocking).set_updateCallback([this](void* dt) {
        if (countDown(*static_cast<float*>(dt))) push_event(kReady);
    });
    state(kRelaxation).add_onActivateCallBack([this] {
        timer_ = relaxationDuration_;
        on_relaxation(timer_);
    });
    state(kRelaxation).set_updateCallback([this](void* dt) {
        if (countDown(*static_cast<float*>(dt))) push_event(kEventSleep);
    });
    state(kReadyFire).add_onActivateCallBack([this] {
        timer_ = shotDelay_;
        shotsLeft_ = volleySize_;
        on_readyfire(timer_);
    });
    state(kReadyFire).set_updateCallback([this](void* dt) { readyfireStep(*static_cast<float*>(dt)); });
    state(kCharging).add_onActivateCallBack([this] {
        timer_ = chargingDuration_;
        on_charging(timer_);
    });
    state(kCharging).set_updateCallback([this](void* dt) {
        if (!countDown(*static_cast<float*>(dt))) return;
        push_event(kReady);
        shotsLeft_ = volleySize_;
    });
    state(kWaitTarget).add_onActivateCallBack([this] {
        timer_ = waitDuration_;
        on_waittarget(timer_);
    });
    state(kWaitTarget).set_updateCallback([this](void* dt) {
        if (countDown(*static_cast<float*>(dt))) push_event(kRelax);
    });
    state(kMove).add_onActivateCallBack([this] { on_move(); });
    state(kStop).add_onActivateCallBack([this] { on_stop(); });
    state(kDeath).add_onActivateCallBack([this] {
        timer_ = deathDuration_;
        on_die();
    });
    state(kDeath).set_updateCallback([this](void* dt) { deathStep(*static_cast<float*>(dt)); });
    state(kDeath).add_onDeactivateCallBack([this] { on_die_finish(); });

    start(kSleep);
    return true;
}

void MachineUnit::load_params(const pugi::xml_node& element) {
    pugi::xml_node readyfire = element.child("state_readyfire");
    // Without charge_volume the volley is empty: readyfire then asks for a charge once its delay
    // is over, and fires nothing.
    volleySize_ = readyfire.attribute("charge_volume") ? strToInt(readyfire.attribute("charge_volume").as_string()) : 0;
    shotsLeft_ = volleySize_;
    shotDelay_ = floatAttr(element, "state_readyfire", "delay", 0);
    targetRequired_ = readyfire.attribute("havetarget") ? strToBool(readyfire.attribute("havetarget").as_string()) : true;
    waitDuration_ = floatAttr(element, "state_waittarget", "duration", 0);
    cockingDuration_ = floatAttr(element, "state_cocking", "duration", 0);
    chargingDuration_ = floatAttr(element, "state_charging", "duration", 0);
    relaxationDuration_ = floatAttr(element, "state_relaxation", "duration", 0);
    deathDuration_ = floatAttr(element, "state_death", "duration", 0);
    pugi::xml_attribute alwaysMove = element.child("state_move").attribute("alwaysmove");
    alwaysMove_ = alwaysMove ? strToBool(alwaysMove.as_string()) : false;
}

void MachineUnit::capture_target(Unit* target) {
    // Hooks that run within push_event still read the previous target, as target_ changes after
    // it.
    push_event(target ? kSeeTarget : kNoTarget);
    target_ = target;
}

void MachineUnit::push_event_by_name(const std::string& name) {
    if (is_exist_event(name)) push_event(event(name).get_name());
}

void MachineUnit::update(float dt) {
    process();
    if (FiniteState::State* current = current_state()) current->update(&dt);
    if (alwaysMove_) move_update(dt);
}

// The margin absorbs rounding: a duration of 0.5 at dt 0.1 ends in the fifth frame even if a tiny
// rest is left. The timer is not reset here, so the result stays true in later frames until
// something reloads it.
bool MachineUnit::countDown(float dt) {
    timer_ -= dt;
    return timer_ <= kStateEnd;
}

void MachineUnit::readyfireStep(float dt) {
    FiniteState::State* readyfire = current_state();
    readyfire_update(dt);
    // The flight of a bullet may end in its impact, which leaves readyfire.
    if (current_state() != readyfire) return;
    // Checked before the timer moves, so a unit without a required target does not use up its shot
    // delay.
    if (targetRequired_ && !target_) {
        push_event(kNoTarget);
        return;
    }
    timer_ -= dt;
    if (timer_ > kStateEnd) return;
    int shots = 0;
    do {
        if (shotsLeft_ <= 0) {
            push_event(kCharge);
            return;
        }
        // The timer is still due: the next frame goes on with the volley.
        if (shots++ == kMaxShotsPerFrame) return;
        timer_ += shotDelay_;
        // Shots are numbered from 0: a volley of 3 passes 3 - 3 = 0, then 1, then 2. The delay was
        // added before this call, so a setShotDelay in the hook takes effect only when the next
        // shot reloads the timer.
        on_shoot(volleySize_ - shotsLeft_);
        timer_ -= dt;
        shotsLeft_ -= 1;
        if (current_state() != readyfire) return;
    } while (timer_ <= kStateEnd);
}

void MachineUnit::deathStep(float dt) {
    timer_ -= dt;
    // The timer goes down first, so die_update can read the time left or extend it with setTimer
    // before the end is tested. Death runs down to 0, not to kStateEnd.
    die_update(dt);
    if (timer_ <= 0) push_event(kEventStop);
}
