#pragma once
// EventListenerKeyboard: key presses and releases. KeyCode::Back (Escape) is
// the back key.
#include <functional>

#include "engine/Event.h"
#include "engine/EventListener.h"
#include "engine/KeyCode.h"

namespace eng {

class EventListenerKeyboard : public EventListener {
public:
    static IntrusivePtr<EventListenerKeyboard> create() {
        return IntrusivePtr<EventListenerKeyboard>(new EventListenerKeyboard());
    }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace eng
