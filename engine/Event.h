#pragma once
// Event: what a listener is handed with each input. The dispatcher fills in
// the node of the listener being called; a listener may stop the event from
// reaching the listeners after it.
#include <vector>

#include "engine/Geometry.h"
#include "engine/KeyCode.h"

namespace eng {

class Node;
class Touch;

class Event {
public:
    enum class Type { Touch, Mouse, Keyboard };

    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;

    Type getType() const { return type_; }
    // No further listener gets this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener being called; null for fixed-priority listeners.
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
public:
    enum class Code { Began, Moved, Ended, Cancelled };

    EventTouch(Code code, std::vector<Touch*> touches)
        : Event(Type::Touch), code_(code), touches_(std::move(touches)) {}
    Code getEventCode() const { return code_; }
    // Every touch of this event, whoever claimed them.
    const std::vector<Touch*>& getTouches() const { return touches_; }

private:
    Code code_;
    std::vector<Touch*> touches_;
};

// The mouse: the wheel, the pointer's position and its buttons.
// Wheel amounts follow page direction: scrollY < 0 when the wheel rolls
// away from the player (up), > 0 when it rolls toward them (down);
// scrollX < 0 to the left.
class EventMouse : public Event {
public:
    enum class Code { Scroll, Move, Down, Up };
    enum class Button { None, Left, Right, Middle };

    EventMouse(Code code, const Vec2& location, const Vec2& locationInView)
        : Event(Type::Mouse), code_(code), location_(location), locationInView_(locationInView) {}

    Code getEventCode() const { return code_; }
    // Design coordinates, origin bottom left, y up.
    Vec2 getLocation() const { return location_; }
    // Design coordinates measured from the top left, y down.
    Vec2 getLocationInView() const { return locationInView_; }
    float getScrollX() const { return scrollX_; }
    float getScrollY() const { return scrollY_; }
    void setScrollData(float x, float y) {
        scrollX_ = x;
        scrollY_ = y;
    }
    Button getMouseButton() const { return button_; }
    void setMouseButton(Button b) { button_ = b; }

private:
    Code code_;
    Vec2 location_;
    Vec2 locationInView_;
    float scrollX_ = 0, scrollY_ = 0;
    Button button_ = Button::None;
};

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode code, bool pressed, unsigned modifiers = kModNone)
        : Event(Type::Keyboard), code_(code), pressed_(pressed), modifiers_(modifiers) {}
    KeyCode getKeyCode() const { return code_; }
    bool isPressed() const { return pressed_; }
    // The KeyModifier flags held when the key went down or up.
    unsigned getModifiers() const { return modifiers_; }

private:
    KeyCode code_;
    bool pressed_;
    unsigned modifiers_;
};

}  // namespace eng
