#pragma once
// MachineUnit: the state machine that drives every unit. It fixes nine
// states and nine events and the timing work of each state; the unit
// definition connects them (MachineExt) and sets the durations:
//
//   <machine_unit start_state="sleep">
//     <transitions>
//       <sleep seetarget="cocking"/>  <cocking ready="readyfire"/>
//       <readyfire charge="charging"/> <charging ready="readyfire"/>
//       <readyfire notarget="relaxation"/> <relaxation sleep="sleep"/>
//     </transitions>
//     <params>
//       <state_readyfire charge_volume="3" delay="0.1" havetarget="yes"/>
//       <state_cocking duration="0.5"/> <state_charging duration="2"/>
//       <state_relaxation duration="1"/> <state_waittarget duration="0"/>
//       <state_death duration="1"/> <state_move alwaysmove="no"/>
//     </params>
//   </machine_unit>
//
// A state "counts down" by taking dt off its timer each frame and ends when
// the timer is 1/120 s or less, so durations shorter than that end in the
// first frame. Readyfire fires a volley of charge_volume shots spaced by
// delay; a delay shorter than a frame fires several shots in one frame, up
// to kMaxShotsPerFrame. The hooks do nothing here; the unit supplies them.
#include <pugixml.hpp>

#include "battle/MachineExt.h"

class Unit;

class MachineUnit : public MachineExt {
public:
    enum StateName {
        kSleep = 1,
        kCocking = 2,
        kRelaxation = 3,
        kReadyFire = 4,
        kCharging = 5,
        kWaitTarget = 6,
        kMove = 7,
        kStop = 8,
        kDeath = 9,
    };
    enum EventName {
        kSeeTarget = 1,
        kReady = 2,
        kCharge = 3,
        kNoTarget = 4,
        kRelax = 5,
        kEventSleep = 6,
        kEventMove = 7,
        kEventStop = 8,
        kDie = 9,
    };
    static constexpr float kStateEnd = 1.f / 120;
    // The most shots one frame fires: a volley with no delay between shots
    // would otherwise fire all of its charge_volume at once. Shots beyond
    // it follow in the next frames.
    static constexpr int kMaxShotsPerFrame = 64;

    // Makes the states and events and starts in sleep.
    bool init();

    virtual void capture_target(Unit* target);
    virtual Unit* get_target() const { return target_; }

    void move() { push_event(kEventMove); }
    void stop() { push_event(kEventStop); }
    void die() { push_event(kDie); }
    // Queues (and processes) an event by its name in definition files.
    void push_event_by_name(const std::string& name);

    // Processes queued events, runs the current state's frame work, then
    // move_update when always-move is set.
    void update(float dt);

    int currentStateName() const { return current_state() ? current_state()->get_name() : -1; }

    float getTimer() const { return timer_; }
    void setTimer(float seconds) { timer_ = seconds; }
    bool getAlwaysMove() const { return alwaysMove_; }
    void setAlwaysMove(bool on) { alwaysMove_ = on; }
    float getCockingDuration() const { return cockingDuration_; }
    float getRelaxationDuration() const { return relaxationDuration_; }
    float getChargingDuration() const { return chargingDuration_; }
    void setChargingDuration(float s) { chargingDuration_ = s; }
    float getWaitDuration() const { return waitDuration_; }
    float getShotDelay() const { return shotDelay_; }
    void setShotDelay(float s) { shotDelay_ = s; }
    bool getTargetRequired() const { return targetRequired_; }
    int getShotsLeft() const { return shotsLeft_; }
    int getVolleySize() const { return volleySize_; }
    float getDeathDuration() const { return deathDuration_; }

protected:
    void load_params(const pugi::xml_node& element) override;

    virtual void on_shoot(int shot) {}
    virtual void on_sleep(float duration) {}
    virtual void on_cocking(float duration) {}
    virtual void on_relaxation(float duration) {}
    virtual void on_readyfire(float duration) {}
    virtual void on_charging(float duration) {}
    virtual void on_waittarget(float duration) {}
    virtual void on_move() {}
    virtual void on_stop() {}
    virtual void on_die() {}
    virtual void on_die_finish() {}
    virtual void readyfire_update(float dt) {}
    virtual void move_update(float dt) {}
    virtual void stop_update(float dt) {}
    virtual void die_update(float dt) {}

private:
    // timer -= dt; true when the state's time is up.
    bool countDown(float dt);
    void readyfireStep(float dt);
    void deathStep(float dt);

    float cockingDuration_ = 0;
    float relaxationDuration_ = 0;
    float chargingDuration_ = 0;
    float waitDuration_ = 0;
    float shotDelay_ = 0;
    bool targetRequired_ = true;
    int shotsLeft_ = 0;
    int volleySize_ = 0;
    float deathDuration_ = 0;
    bool alwaysMove_ = false;
    float timer_ = 0;
    Unit* target_ = nullptr;
};
