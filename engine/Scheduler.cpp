/*
 * Runs per-frame updates and keyed timers for targets known only by address. update scales dt,
 * calls the updates by priority, then the timers in scheduling order, sweeps out dead entries and
 * last runs the functions queued by performInMainThread. Unscheduling marks an entry dead; while
 * inUpdate_ is set, erasing is left to that sweep, so the loops in update keep valid positions. A
 * paused target keeps its entries, but they aren't called and gather no time.
 */
#include "engine/Scheduler.h"

#include <algorithm>

// Callbacks may hold the last reference to an object whose destructor
// unschedules itself, so a removed callback is only freed once the tables
// are whole again (the "doomed" locals below), never while they change.

namespace eng {

void Scheduler::scheduleUpdate(const void* target, int priority, Callback fn, bool paused) {
    for (auto& e : updates_) {
        // The old entry is only marked, since this may run from inside the update loop, where
        // erasing would shift the indices.
        if (e.target == target && !e.dead) e.dead = true;
    }
    updates_.push_back({target, priority, nextOrder_++, std::move(fn)});
    updatesSorted_ = false;
    // Passing paused as false doesn't lift a pause already set on the target.
    if (paused) paused_[target] = true;
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& e : updates_) {
        if (e.target == target) e.dead = true;
    }
    if (!inUpdate_) purgeDeadUpdates();
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    return std::any_of(updates_.begin(), updates_.end(),
                       [&](const UpdateEntry& e) { return e.target == target && !e.dead; });
}

void Scheduler::schedule(Callback fn, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    auto& slot = timers_[target].byKey[key];
    // A live timer under this key keeps its repeat, delay, call count and place in the order, and
    // the paused argument is ignored. A dead one still waiting for the sweep is replaced by a
    // fresh Timer.
    if (slot && !slot->dead) {
        // Same key again: only the interval changes, like a running timer.
        slot->interval = interval;
        slot->fn = std::move(fn);
        return;
    }
    slot = std::make_shared<Timer>();
    slot->fn = std::move(fn);
    slot->interval = interval;
    slot->repeat = repeat;
    slot->delay = delay;
    slot->useDelay = delay > 0;
    slot->order = nextOrder_++;
    if (paused) paused_[target] = true;
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    auto t = timers_.find(target);
    if (t == timers_.end()) return;
    auto it = t->second.byKey.find(key);
    if (it == t->second.byKey.end()) return;
    it->second->dead = true;
    if (!inUpdate_) {
        // Freed on return, when the table is whole again.
        std::shared_ptr<Timer> doomed = std::move(it->second);
        t->second.byKey.erase(it);
        if (t->second.byKey.empty()) timers_.erase(t);
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    auto t = timers_.find(target);
    if (t == timers_.end()) return false;
    auto it = t->second.byKey.find(key);
    return it != t->second.byKey.end() && !it->second->dead;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    unscheduleUpdate(target);
    auto t = timers_.find(target);
    if (t != timers_.end()) {
        for (auto& [key, timer] : t->second.byKey) timer->dead = true;
        if (!inUpdate_) {
            TargetTimers doomed = std::move(t->second);
            timers_.erase(t);
            paused_.erase(target);
            return;
        }
    }
    paused_.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto& e : updates_) e.dead = true;
    for (auto& [target, tt] : timers_)
        for (auto& [key, timer] : tt.byKey) timer->dead = true;
    paused_.clear();
    if (!inUpdate_) {
        purgeDeadUpdates();
        auto doomed = std::move(timers_);
        timers_.clear();
    }
}

void Scheduler::pauseTarget(const void* target) { paused_[target] = true; }
void Scheduler::resumeTarget(const void* target) { paused_.erase(target); }
bool Scheduler::isTargetPaused(const void* target) const {
    auto it = paused_.find(target);
    return it != paused_.end() && it->second;
}

void Scheduler::performInMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mainThreadMutex_);
    mainThreadQueue_.push_back(std::move(fn));
}

void Scheduler::purgeDeadUpdates() {
    std::vector<Callback> doomed;
    for (auto& e : updates_)
        if (e.dead) doomed.push_back(std::move(e.fn));
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const UpdateEntry& e) { return e.dead; }),
                   updates_.end());
}

void Scheduler::tickTimer(Timer& timer, float dt) {
    // repeat counts the extra calls: with repeat 2 the timer is finished once timesExecuted
    // reaches 3.
    auto finished = [&] { return timer.repeat != kRepeatForever && timer.timesExecuted > timer.repeat; };
    auto fire = [&](float elapsed) {
        ++timer.timesExecuted;
        // Marked dead before the call, so the callback may schedule the same key again and get a
        // fresh Timer, which the sweep then leaves in place.
        if (finished()) timer.dead = true;
        timer.fn(elapsed);
    };
    timer.elapsed += dt;
    if (timer.useDelay) {
        if (timer.elapsed < timer.delay) return;
        // Time past the delay counts toward the next interval: delay 1, interval 0.5 and a first
        // step of 1.25 fire once and leave 0.25 over.
        timer.elapsed -= timer.delay;
        timer.useDelay = false;
        fire(timer.delay);
        return;
    }
    if (timer.interval <= 0) {
        float elapsed = timer.elapsed;
        timer.elapsed = 0;
        fire(elapsed);
        return;
    }
    // Several calls in one long frame when the interval is short.
    while (!timer.dead && timer.elapsed >= timer.interval) {
        // With interval 0.25 and a step of 0.625 this fires twice and carries 0.125 over. A
        // callback that unschedules its own timer ends the loop through dead.
        timer.elapsed -= timer.interval;
        fire(timer.interval);
    }
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    inUpdate_ = true;

    if (!updatesSorted_) {
        std::stable_sort(updates_.begin(), updates_.end(), [](const UpdateEntry& a, const UpdateEntry& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
        });
        updatesSorted_ = true;
    }
    // Entries added during this pass wait for the next frame.
    for (size_t i = 0, n = updates_.size(); i < n; ++i) {
        // Checked at the moment of the call, because an earlier callback in this pass may have
        // unscheduled or paused the target.
        if (updates_[i].dead || isTargetPaused(updates_[i].target)) continue;
        Callback fn = updates_[i].fn;  // the entry may move if the vector grows
        fn(dt);
    }

    // Collect the live timers first, in the order they were scheduled, so a
    // callback may add or remove timers freely.
    std::vector<std::pair<const void*, std::shared_ptr<Timer>>> live;
    for (auto& [target, tt] : timers_)
        for (auto& [key, timer] : tt.byKey)
            if (!timer->dead) live.emplace_back(target, timer);
    std::sort(live.begin(), live.end(), [](auto& a, auto& b) { return a.second->order < b.second->order; });
    for (auto& [target, timer] : live) {
        if (timer->dead || isTargetPaused(target)) continue;
        tickTimer(*timer, dt);
    }

    inUpdate_ = false;
    purgeDeadUpdates();
    std::vector<std::shared_ptr<Timer>> doomed;
    for (auto t = timers_.begin(); t != timers_.end();) {
        auto& byKey = t->second.byKey;
        for (auto it = byKey.begin(); it != byKey.end();) {
            if (!it->second->dead) {
                ++it;
                continue;
            }
            // inUpdate_ is already false, so a destructor run here could erase from timers_ under
            // the loop; holding the pointer puts that off.
            doomed.push_back(std::move(it->second));
            it = byKey.erase(it);
        }
        t = byKey.empty() ? timers_.erase(t) : std::next(t);
    }
    // Timers that were in live are still held by it, so their callbacks are freed only when update
    // returns.
    doomed.clear();

    std::vector<std::function<void()>> queued;
    {
        // The lock covers just the swap. A queued function may then call performInMainThread
        // itself without deadlock, and what it adds waits for the next update.
        std::lock_guard<std::mutex> lock(mainThreadMutex_);
        queued.swap(mainThreadQueue_);
    }
    for (auto& fn : queued) fn();
}

}  // namespace eng
