#pragma once
// EventListenerMouse: the mouse wheel, pointer movement and buttons. The
// wheel's direction convention is described with EventMouse.
#include <functional>

#include "engine/Event.h"
#include "engine/EventListener.h"

namespace eng {

class EventListenerMouse : public EventListener {
public:
    static IntrusivePtr<EventListenerMouse> create() {
        return IntrusivePtr<EventListenerMouse>(new EventListenerMouse());
    }

    std::function<void(EventMouse*)> onMouseScroll;
    std::function<void(EventMouse*)> onMouseMove;
    std::function<void(EventMouse*)> onMouseDown;
    std::function<void(EventMouse*)> onMouseUp;

private:
    EventListenerMouse() : EventListener(Type::Mouse) {}
};

}  // namespace eng
