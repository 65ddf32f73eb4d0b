#pragma once
// ObserverSubscription: a listener's registration on an Observer, held by the
// listener. Destroying or resetting it removes the listener, so a screen that
// goes away without closing normally (a battle left with a menu open) leaves
// no callback behind pointing at freed memory. It knows whether the observer
// still exists, so either side may go first.
//
//   class MenuTower { ObserverSubscription money_; };
//   money_ = counter.observer(kScoreBattleMoney).subscribe(objectId(), [this](int v) { onChangeMoney(v); });
//   money_.reset();  // or let the menu's destructor do it
#include <functional>
#include <memory>
#include <utility>

class ObserverSubscription {
public:
    ObserverSubscription() = default;
    ObserverSubscription(std::weak_ptr<std::function<void(long long)>> remover, long long id)
        : remover_(std::move(remover)), id_(id) {}
    ~ObserverSubscription() { reset(); }

    ObserverSubscription(const ObserverSubscription&) = delete;
    ObserverSubscription& operator=(const ObserverSubscription&) = delete;
    ObserverSubscription(ObserverSubscription&& other) noexcept
        : remover_(std::move(other.remover_)), id_(other.id_) {
        other.remover_.reset();
    }
    ObserverSubscription& operator=(ObserverSubscription&& other) noexcept {
        if (this != &other) {
            reset();
            remover_ = std::move(other.remover_);
            id_ = other.id_;
            other.remover_.reset();
        }
        return *this;
    }

    // Removes the listener now (nothing when the observer is gone already).
    void reset() {
        if (auto remove = remover_.lock()) (*remove)(id_);
        remover_.reset();
    }
    // Whether this still holds a registration on a living observer.
    bool active() const { return !remover_.expired(); }

private:
    std::weak_ptr<std::function<void(long long)>> remover_;
    long long id_ = 0;
};
