#pragma once
// EventListenerTouchOneByOne: gets touches one at a time. onTouchBegan says
// whether the listener claims the touch; only claimers get that touch's
// moved, ended and cancelled calls. A claimer that swallows keeps the touch
// from every listener after it, all-at-once listeners included.
#include <functional>

#include "engine/Event.h"
#include "engine/EventListener.h"
#include "engine/Touch.h"

namespace eng {

class EventListenerTouchOneByOne : public EventListener {
public:
    static IntrusivePtr<EventListenerTouchOneByOne> create() {
        return IntrusivePtr<EventListenerTouchOneByOne>(new EventListenerTouchOneByOne());
    }

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool swallow_ = false;
};

}  // namespace eng
