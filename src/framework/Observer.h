#pragma once
// Observer: a listener list for code-level notifications. Listeners are kept
// by integer id and called in ascending id order. While a notification runs,
// add() and remove() are only recorded; when it ends, the recorded additions
// are applied first, then the recorded removals. A listener whose removal is
// recorded is not called for the rest of that notification. Objects use
// their own unique id, so they can remove themselves; fixed listeners use 0.
//
//   Observer<ScoreCounter, void(int)> changed;
//   changed.add(id, [](int amount) { ... });
//   changed.pushevent(120);
//
// A listener that lives shorter than the observer should hold the
// ObserverSubscription that subscribe() returns instead of calling remove()
// itself: it removes the listener whichever way its holder goes away.
#include <functional>
#include <memory>
#include <map>
#include <set>
#include <type_traits>
#include <vector>

#include "framework/ObserverSubscription.h"

template <class Owner, class Signature>
class Observer;

template <class Owner, class R, class... Args>
class Observer<Owner, R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    Observer() = default;
    // A copy has the listeners but its own identity: subscriptions made on
    // the original still remove from the original only.
    Observer(const Observer& other) : listeners_(other.listeners_) {}
    Observer& operator=(const Observer& other) {
        if (this != &other) listeners_ = other.listeners_;
        return *this;
    }

    // add(), returning the registration for the listener to hold.
    [[nodiscard]] ObserverSubscription subscribe(long long id, Function fn) {
        add(id, std::move(fn));
        if (!remover_) remover_ = std::make_shared<std::function<void(long long)>>([this](long long i) { remove(i); });
        return ObserverSubscription(remover_, id);
    }

    void add(long long id, Function fn) {
        if (dispatching_ > 0) {
            pendingAdd_[id] = std::move(fn);
        } else {
            listeners_[id] = std::move(fn);
        }
    }

    // An id added during the current notification counts as a listener here,
    // so subscribing and leaving inside one notification leaves nothing behind.
    void remove(long long id) {
        if (listeners_.count(id) == 0 && pendingAdd_.count(id) == 0) return;
        if (dispatching_ > 0) {
            pendingRemove_.insert(id);
        } else {
            listeners_.erase(id);
        }
    }

    void pushevent(Args... args) {
        ++dispatching_;
        for (auto& [id, fn] : listeners_) {
            if (pendingRemove_.count(id) == 0 && fn) fn(args...);
        }
        finishDispatch();
    }

    // Like pushevent, and returns the listeners' results in call order.
    std::vector<R> pushevent_result(Args... args)
        requires(!std::is_void_v<R>)
    {
        std::vector<R> results;
        ++dispatching_;
        for (auto& [id, fn] : listeners_) {
            if (pendingRemove_.count(id) == 0 && fn) results.push_back(fn(args...));
        }
        finishDispatch();
        return results;
    }

    // Applies the recorded additions, then the recorded removals.
    void prepare() {
        auto adds = std::move(pendingAdd_);
        auto removes = std::move(pendingRemove_);
        pendingAdd_.clear();
        pendingRemove_.clear();
        for (auto& [id, fn] : adds) listeners_[id] = std::move(fn);
        for (long long id : removes) listeners_.erase(id);
    }

    bool empty() const { return listeners_.empty(); }
    size_t size() const { return listeners_.size(); }
    bool contains(long long id) const { return listeners_.count(id) != 0; }

private:
    // A depth rather than a flag: a listener may push the same list again,
    // and the list must not change until the outermost notification ends.
    void finishDispatch() {
        if (--dispatching_ == 0) prepare();
    }

    int dispatching_ = 0;
    // Shared with the subscriptions, which hold it weakly: it dies with the
    // observer, so a subscription outliving it does nothing.
    std::shared_ptr<std::function<void(long long)>> remover_;
    std::map<long long, Function> listeners_;
    std::map<long long, Function> pendingAdd_;
    std::set<long long> pendingRemove_;
};
