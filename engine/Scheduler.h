#pragma once
// Scheduler: per-frame updates with priorities and keyed interval callbacks,
// all scaled by a global time scale. Targets are paused and resumed as a
// whole; unscheduling is safe from inside any callback.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = ~0u;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Per-frame update of a target; lower priorities run first, equal
    // priorities in the order they were scheduled. Rescheduling replaces.
    void scheduleUpdate(const void* target, int priority, Callback fn, bool paused = false);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // Keyed callback: first call after delay (or interval when delay is 0),
    // then every interval, repeat + 1 calls in all (kRepeatForever for no end).
    // An interval of 0 calls every frame. Rescheduling the same key replaces
    // the interval but keeps its elapsed time.
    void schedule(Callback fn, const void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(Callback fn, const void* target, float interval, bool paused, const std::string& key) {
        schedule(std::move(fn), target, interval, kRepeatForever, 0, paused, key);
    }
    void scheduleOnce(Callback fn, const void* target, float delay, const std::string& key) {
        schedule(std::move(fn), target, 0, 0, delay, false, key);
    }
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    float getTimeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s; }

    // Queues a function to run on the main thread at the start of the next
    // update; the only call that may come from another thread.
    void performInMainThread(std::function<void()> fn);

    // Advances everything by dt seconds (before scaling).
    void update(float dt);

private:
    struct UpdateEntry {
        const void* target;
        int priority;
        uint64_t order;
        Callback fn;
        bool dead = false;
    };
    struct Timer {
        Callback fn;
        float interval = 0, delay = 0, elapsed = 0;
        unsigned repeat = 0, timesExecuted = 0;
        bool useDelay = false;
        bool dead = false;
        uint64_t order = 0;
    };
    struct TargetTimers {
        std::map<std::string, std::shared_ptr<Timer>> byKey;
    };

    void purgeDeadUpdates();
    static void tickTimer(Timer& timer, float dt);

    std::vector<UpdateEntry> updates_;
    bool updatesSorted_ = true;
    std::map<const void*, TargetTimers> timers_;
    std::map<const void*, bool> paused_;
    uint64_t nextOrder_ = 0;
    float timeScale_ = 1.0f;
    bool inUpdate_ = false;

    std::mutex mainThreadMutex_;
    std::vector<std::function<void()>> mainThreadQueue_;
};

}  // namespace eng
