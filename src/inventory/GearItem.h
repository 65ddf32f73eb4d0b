#pragma once
// GearItem: one piece of gear in the player's inventory: a kind ("power",
// "radius", "rate", "crit", "critvalue") and a level, and the wall-clock
// timer of an upgrade or an extraction from a tower.
//
// Stored form, one item, fields separated by single spaces:
//   id name level state holder remaining duration startTime extra
//   "7 power 3 1 none 1 1 1700000000 0"   power level 3, upgrading, free
//   "8 rate 2 0 cannon 0 1 0 0"           rate level 2, idle, on the cannon
#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "framework/Observer.h"

class GearItem : public eng::Ref {
public:
    enum State { kIdle = 0, kUpgrading = 1, kExtracting = 2 };

    // Timers read from a save are cut to this length, so a damaged save
    // cannot hold an item back for ever.
    static constexpr int64_t kMaxTimerSeconds = 30 * 24 * 3600;

    static eng::IntrusivePtr<GearItem> create(int id, const std::string& name, int level);
    // The item of a stored text; empty when the text names no kind.
    static eng::IntrusivePtr<GearItem> deserialize(const std::string& text);
    std::string serialize() const;
    bool init() { return true; }

    GearItem();
    ~GearItem() override;
    // Items alive in the process.
    static long liveCount();

    // By kind order, then higher levels first, then by state.
    static bool compare(const GearItem& a, const GearItem& b);
    bool operator<(const GearItem& other) const { return compare(*this, other); }
    void checkOrder();

    // Starts an upgrade to the next level; starts an extraction.
    void merge();
    void extract();
    // Makes the running timer end at the next tick (the player paid for it).
    void rateTime();
    // One timer tick against the wall clock; true when the timer ended now.
    bool update();
    // Drops a running timer: the item is idle at once.
    void stopTimer();

    void equip(const std::string& tower) { holder_ = tower; }
    bool isEquipped() const { return !holder_.empty(); }
    const std::string& getHolder() const { return holder_; }

    const std::string& getName() const { return name_; }
    int getLevel() const { return level_; }
    int getState() const { return state_; }
    int getID() const { return id_; }
    void setID(int id) { id_ = id; }
    // Seconds left on the running timer at its last tick.
    int64_t getTime() const { return remaining_; }
    // Seconds left by the wall clock now (the last tick's value when the
    // clock cannot be read); 0 without a timer.
    int64_t timeLeft() const;
    int64_t getDuration() const { return duration_; }
    bool isIdle() const { return state_ == kIdle; }
    bool isTimerRunning() const { return duration_ > 0; }

    // 100 for an item of the same level, 100 per level above this one,
    // halved for every level below: 50, 25...
    float getPercentUpgrade(const GearItem& other) const;

    // Told the seconds left on every tick of a running timer.
    Observer<GearItem, void(float)> timeObserver;

private:
    void startTimer(int64_t seconds);

    std::string name_;
    int level_ = 1;
    int order_ = 0;
    float extra_ = 0;
    int id_ = 0;
    int state_ = kIdle;
    std::string holder_;
    int64_t remaining_ = 0;
    int64_t startTime_ = 0;  // 0: the timer has not started yet
    int64_t duration_ = 0;
};
