#pragma once
// EventListenerTouchAllAtOnce: gets every touch of an event together, except
// those swallowed by a one-by-one listener.
#include <functional>
#include <vector>

#include "engine/Event.h"
#include "engine/EventListener.h"
#include "engine/Touch.h"

namespace eng {

class EventListenerTouchAllAtOnce : public EventListener {
public:
    static IntrusivePtr<EventListenerTouchAllAtOnce> create() {
        return IntrusivePtr<EventListenerTouchAllAtOnce>(new EventListenerTouchAllAtOnce());
    }

    using Handler = std::function<void(const std::vector<Touch*>&, Event*)>;
    Handler onTouchesBegan;
    Handler onTouchesMoved;
    Handler onTouchesEnded;
    Handler onTouchesCancelled;

private:
    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
};

}  // namespace eng
