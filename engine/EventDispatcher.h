#pragma once
// EventDispatcher: delivers touches, the mouse and keys to listeners, in
// priority order:
//   1. fixed-priority listeners below 0, lowest first;
//   2. listeners bound to nodes, the front-most node first: the reverse of
//      drawing order (children by local z, then arrival; children with a
//      negative z are drawn before their parent, so a node's listener comes
//      before its parent's unless the node lies behind it); several
//      listeners of one node in the order they were added;
//   3. fixed-priority listeners of 0 and above, lowest first.
// A node-bound listener gets nothing while its node is not running. The
// order is taken when an event starts: a listener added during dispatch
// waits for the next event, one removed during dispatch gets nothing more.
// Listeners are shared: the dispatcher keeps them alive while registered.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Event.h"
#include "engine/EventListener.h"
#include "engine/Geometry.h"
#include "engine/KeyCode.h"
#include "engine/Touch.h"

namespace eng {

class Node;
class EventListenerTouchOneByOne;

// One finger of a touch event as the platform reports it.
struct TouchPoint {
    int id = 0;
    Vec2 location;  // design coordinates, y up
};

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // --- registration -----------------------------------------------------
    // Adding a listener that is already registered, or binding one to no
    // node, changes nothing.
    void addEventListenerWithSceneGraphPriority(const IntrusivePtr<EventListener>& listener, Node* node);
    void addEventListenerWithFixedPriority(const IntrusivePtr<EventListener>& listener, int priority);
    void removeEventListener(EventListener* listener);
    // The listeners of node (and, when recursive, of its descendants).
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    // Paused listeners stay registered but get nothing until resumed.
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    bool hasEventListener(const EventListener* listener) const;
    size_t getListenerCount() const { return listeners_.size(); }

    // A disabled dispatcher drops every event and forgets the touches in progress.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // --- feeding ----------------------------------------------------------
    // Touch ids are the platform's; a touch that begins with an id already in
    // use cancels the older one first. Moves, ends and cancels of unknown ids
    // are ignored.
    void dispatchTouchesBegan(const std::vector<TouchPoint>& touches);
    void dispatchTouchesMoved(const std::vector<TouchPoint>& touches);
    void dispatchTouchesEnded(const std::vector<TouchPoint>& touches);
    void dispatchTouchesCancelled(const std::vector<TouchPoint>& touches);
    // Cancels every touch in progress (focus lost, scene torn down).
    void cancelAllTouches();
    size_t getActiveTouchCount() const { return touches_.size(); }
    // The touch in progress with that id; null when there is none.
    Touch* findTouch(int id) const;

    // The wheel amounts follow EventMouse's convention; point is in design
    // coordinates, y up.
    void dispatchMouseScroll(float scrollX, float scrollY, const Vec2& point);
    void dispatchMouseMove(const Vec2& point);
    void dispatchMouseButton(EventMouse::Button button, bool pressed, const Vec2& point);
    // Shift, Ctrl and Alt presses and releases are followed, so every key
    // event carries the modifiers held at that moment.
    void dispatchKey(KeyCode code, bool pressed);
    unsigned getKeyModifiers() const { return modifiers_; }
    // Forgets the held modifiers (the window lost focus: their releases go
    // elsewhere).
    void releaseKeyModifiers() { modifiers_ = kModNone; }

    // Drops the listeners of a node that is being destroyed.
    void forgetNode(const Node* node);

private:
    struct ActiveTouch {
        IntrusivePtr<Touch> touch;
        std::vector<IntrusivePtr<EventListenerTouchOneByOne>> claimers;
        bool swallowed = false;
    };

    bool addListener(const IntrusivePtr<EventListener>& listener);
    void unregister(EventListener& listener);
    bool canReceive(const EventListener& listener) const;
    std::vector<IntrusivePtr<EventListener>> listenersInOrder(EventListener::Type type) const;
    template <class Fn>
    void forEachTargeted(Node* node, bool recursive, Fn fn);
    void finishTouches(const std::vector<TouchPoint>& points, EventTouch::Code code);
    void dispatchAllAtOnce(EventTouch::Code code, const std::vector<Touch*>& touches);
    void dispatchMouse(EventMouse& event);

    std::vector<IntrusivePtr<EventListener>> listeners_;
    std::map<int, ActiveTouch> touches_;
    uint64_t nextOrder_ = 0;
    bool enabled_ = true;
    unsigned modifiers_ = kModNone;
};

}  // namespace eng
