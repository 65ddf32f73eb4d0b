/*
 * Turns platform input into calls on listener handlers. Listeners come from a sorted snapshot made
 * by listenersInOrder, or from the claimers stored with a touch, and canReceive is asked again
 * before a handler runs, because an earlier handler may have removed or paused its listener. A
 * touch lives in touches_ from its beginning until it ends or is cancelled. The began pass records
 * which one-by-one listeners claimed it, later passes call those claimers, and touches that were
 * not swallowed then go to the all-at-once listeners together.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerMouse.h"
#include "engine/EventListenerTouchAllAtOnce.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Node.h"

namespace eng {

namespace {

// Where a node is drawn, as a sequence that compares like drawing order: the
// tree (the running scene's last), then (local z, arrival) of each node below
// the root, closed by a marker for the node itself that sorts after its
// negative-z children and before the others.
using DrawKey = std::vector<std::pair<int64_t, uint64_t>>;

// Walks up to the root, then writes the key from the root down, so that comparing two keys decides
// at the first ancestor where the paths part. The node must not be null, since path.back() needs
// an entry.
DrawKey drawKey(const Node* node, const Node* runningScene) {
    std::vector<const Node*> path;
    for (const Node* n = node; n; n = n->getParent()) path.push_back(n);
    const Node* root = path.back();
    DrawKey key;
    key.reserve(path.size() + 1);
    // The running scene's tree gets 1 and other trees 0, so its nodes compare as drawn last and
    // hear events first.
    key.emplace_back(root == runningScene ? 1 : 0, root->getOrderOfArrival());
    for (size_t i = path.size() - 1; i-- > 0;)
        key.emplace_back(path[i]->getLocalZOrder(), path[i]->getOrderOfArrival());
    // Below a root with key (1,1),(-1,max), a child with z 2 and arrival 5 has
    // (1,1),(2,5),(-1,max), which is larger, so it comes before the root. A child with z -1 and
    // arrival 7 has (-1,7) in second place, which is smaller, so it comes after.
    key.emplace_back(-1, std::numeric_limits<uint64_t>::max());
    return key;
}

// A node counts as its own descendant here; a null node gives false.
bool isSelfOrDescendant(const Node* node, const Node* ancestor) {
    for (const Node* n = node; n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

// The cast is unchecked: the caller must pass a list that listenersInOrder filtered for the type
// that matches T.
template <class T>
std::vector<IntrusivePtr<T>> castAll(const std::vector<IntrusivePtr<EventListener>>& v) {
    std::vector<IntrusivePtr<T>> out;
    out.reserve(v.size());
    for (auto& l : v) out.emplace_back(static_cast<T*>(l.get()));
    return out;
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    // Releasing a listener may release nodes its handlers hold, and those
    // call forgetNode on the way out: empty the members first.
    std::vector<IntrusivePtr<EventListener>> old;
    old.swap(listeners_);
    touches_.clear();
    for (auto& l : old) {
        // Listeners can outlive the dispatcher through other references; clearing these fields
        // leaves them free to be registered again.
        l->registered_ = false;
        l->node_ = nullptr;
    }
}

// --- registration ------------------------------------------------------------

bool EventDispatcher::addListener(const IntrusivePtr<EventListener>& listener) {
    // A listener has one place in the list and one set of registration fields, so a second
    // registration is refused.
    if (!listener || listener->registered_) return false;
    listener->registered_ = true;
    listener->paused_ = false;
    // The order number breaks ties between equal priorities or listeners of the same node. A
    // listener that is removed and added again gets a new number and so goes behind its equals.
    listener->order_ = nextOrder_++;
    listeners_.push_back(listener);
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(const IntrusivePtr<EventListener>& listener,
                                                             Node* node) {
    // The registered check comes before the writes; otherwise a refused call would still rebind a
    // listener that is in use.
    if (!node || !listener || listener->registered_) return;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(const IntrusivePtr<EventListener>& listener,
                                                        int priority) {
    if (!listener || listener->registered_) return;
    // A null node is what marks a listener as fixed-priority when the order is built.
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    addListener(listener);
}

// Clears the listener's state and strips it from the claims of touches in progress. The swallowed
// flag of such a touch stays as it was. Taking the listener out of listeners_ is left to the
// caller, which must also hold a reference during this call.
void EventDispatcher::unregister(EventListener& listener) {
    listener.registered_ = false;
    listener.node_ = nullptr;
    for (auto& [id, active] : touches_) {
        auto& c = active.claimers;
        c.erase(std::remove_if(c.begin(), c.end(), [&](const auto& p) { return p.get() == &listener; }), c.end());
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const IntrusivePtr<EventListener>& l) { return l.get() == listener; });
    if (it == listeners_.end()) return;
    IntrusivePtr<EventListener> keep = *it;  // the caller may hold the only other reference
    listeners_.erase(it);
    unregister(*keep);
}

// Collects the matches before calling fn, because fn may erase from listeners_ and would
// invalidate the loop's iterators. The collected references also keep the listeners alive until
// the last call returns.
template <class Fn>
void EventDispatcher::forEachTargeted(Node* node, bool recursive, Fn fn) {
    if (!node) return;
    std::vector<IntrusivePtr<EventListener>> hit;
    for (auto& l : listeners_) {
        if (!l->node_) continue;
        if (l->node_ == node || (recursive && isSelfOrDescendant(l->node_, node))) hit.push_back(l);
    }
    for (auto& l : hit) fn(l);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    forEachTargeted(node, recursive, [&](const IntrusivePtr<EventListener>& l) { removeEventListener(l.get()); });
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<IntrusivePtr<EventListener>> old;
    // With the list swapped out, listeners_ is already empty when old releases its references at
    // the end, so a forgetNode call caused by that returns at once.
    old.swap(listeners_);
    for (auto& l : old) unregister(*l);
    // Touches are dropped without a cancel call, as there are no listeners left to hear it.
    touches_.clear();
    modifiers_ = kModNone;
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    forEachTargeted(node, recursive, [](const IntrusivePtr<EventListener>& l) { l->paused_ = true; });
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    forEachTargeted(node, recursive, [](const IntrusivePtr<EventListener>& l) { l->paused_ = false; });
}

bool EventDispatcher::hasEventListener(const EventListener* listener) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const IntrusivePtr<EventListener>& l) { return l.get() == listener; });
}

void EventDispatcher::setEnabled(bool enabled) {
    enabled_ = enabled;
    // The touches vanish without their listeners being told. To have them cancelled, call
    // cancelAllTouches first, since finishTouches does nothing once the dispatcher is disabled.
    if (!enabled) touches_.clear();
}

void EventDispatcher::forgetNode(const Node* node) {
    if (listeners_.empty()) return;
    // Two passes again: removeEventListener erases from the list this loop reads. Only listeners
    // bound to this very node are dropped, not those of its descendants.
    std::vector<IntrusivePtr<EventListener>> gone;
    for (auto& l : listeners_)
        if (l->node_ == node) gone.push_back(l);
    for (auto& l : gone) removeEventListener(l.get());
}

// --- ordering ------------------------------------------------------------------

bool EventDispatcher::canReceive(const EventListener& l) const {
    if (!l.registered_ || !l.enabled_ || l.paused_) return false;
    return !l.node_ || l.node_->isRunning();
}

// Builds the delivery order for one listener type as a list of owning references, so handlers can
// change listeners_ or reorder nodes without disturbing the event under way. Paused and disabled
// listeners are included here, since canReceive filters them at call time.
std::vector<IntrusivePtr<EventListener>> EventDispatcher::listenersInOrder(EventListener::Type type) const {
    struct Entry {
        IntrusivePtr<EventListener> listener;
        DrawKey key;
    };
    std::vector<IntrusivePtr<EventListener>> before, after;
    std::vector<Entry> graph;
    const Node* running = Director::getInstance().getRunningScene();
    for (auto& l : listeners_) {
        if (l->type_ != type) continue;
        // The draw key is computed once per listener, not inside the comparison, which would walk
        // the parents again for each pair compared.
        if (l->node_) graph.push_back({l, drawKey(l->node_, running)});
        else (l->fixedPriority_ < 0 ? before : after).push_back(l);
    }
    auto byPriority = [](const IntrusivePtr<EventListener>& a, const IntrusivePtr<EventListener>& b) {
        // With priorities -5, -1, 0 and 3 plus a node listener, the result is -5, -1, the node
        // listener, 0, 3.
        return a->fixedPriority_ != b->fixedPriority_ ? a->fixedPriority_ < b->fixedPriority_ : a->order_ < b->order_;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);
    // Front-most first: a larger key is drawn later.
    std::sort(graph.begin(), graph.end(), [](const Entry& a, const Entry& b) {
        // The key comparison is reversed to put the front first, but the tie on order_ is not, so
        // one node's listeners keep the order they were added in.
        return a.key != b.key ? a.key > b.key : a.listener->order_ < b.listener->order_;
    });
    std::vector<IntrusivePtr<EventListener>> out = std::move(before);
    for (auto& e : graph) out.push_back(e.listener);
    out.insert(out.end(), after.begin(), after.end());
    return out;
}

// --- touches ---------------------------------------------------------------------

void EventDispatcher::dispatchTouchesBegan(const std::vector<TouchPoint>& points) {
    if (!enabled_) return;
    std::vector<TouchPoint> stale;
    // The older touch is cancelled at its own last location, not at the place where the new one
    // begins.
    for (auto& p : points)
        if (touches_.count(p.id)) stale.push_back({p.id, touches_[p.id].touch->getLocation()});
    if (!stale.empty()) dispatchTouchesCancelled(stale);

    // New touches enter the table before a listener is called, so a handler can already find the
    // other fingers of the same event. These references keep them alive if a handler removes them
    // from the table.
    std::vector<IntrusivePtr<Touch>> began;
    for (auto& p : points) {
        if (touches_.count(p.id)) continue;  // the same id twice in one event
        ActiveTouch active;
        active.touch = Touch::create(p.id, p.location);
        touches_[p.id] = active;
        began.push_back(active.touch);
    }
    if (began.empty()) return;

    std::vector<Touch*> all;
    for (auto& t : began) all.push_back(t.get());
    auto oneByOne = castAll<EventListenerTouchOneByOne>(listenersInOrder(EventListener::Type::TouchOneByOne));
    std::vector<Touch*> unswallowed;
    for (auto& touch : began) {
        std::vector<IntrusivePtr<EventListenerTouchOneByOne>> claimers;
        bool swallowed = false;
        // A fresh event per touch, so stopping one touch does not stop the next; its touch list
        // still names the whole group.
        EventTouch event(EventTouch::Code::Began, all);
        for (auto& l : oneByOne) {
            if (!canReceive(*l) || !l->onTouchBegan) continue;
            event.setCurrentTarget(l->node_);
            bool claimed = l->onTouchBegan(touch.get(), &event);
            // A listener that removed itself inside its own handler gets no claim and cannot
            // swallow the touch.
            if (claimed && l->registered_) {
                claimers.push_back(l);
                if (l->isSwallowTouches()) swallowed = true;
            }
            // Claiming alone lets later listeners claim too. If the first claims without
            // swallowing and the second claims and swallows, both follow the touch and a third is
            // not asked.
            if (swallowed || event.isStopped()) break;
        }
        // A listener may have cancelled or restarted the touch meanwhile.
        auto it = touches_.find(touch->getId());
        if (it == touches_.end() || it->second.touch != touch) continue;
        // The claims are not in the table until the next line, so unregister could not strip a
        // claimer that a later handler removed.
        std::erase_if(claimers, [](const auto& l) { return !l->registered_; });
        it->second.claimers = std::move(claimers);
        it->second.swallowed = swallowed;
        if (!swallowed) unswallowed.push_back(touch.get());
    }
    dispatchAllAtOnce(EventTouch::Code::Began, unswallowed);
}

void EventDispatcher::dispatchTouchesMoved(const std::vector<TouchPoint>& points) {
    if (!enabled_) return;
    std::vector<IntrusivePtr<Touch>> moved;
    for (auto& p : points) {
        auto it = touches_.find(p.id);
        if (it == touches_.end()) continue;
        // Positions are updated for the whole group first, so a handler for the first finger sees
        // where the others are now.
        it->second.touch->moveTo(p.location);
        moved.push_back(it->second.touch);
    }
    std::vector<Touch*> all;
    for (auto& t : moved) all.push_back(t.get());
    std::vector<Touch*> unswallowed;
    for (auto& touch : moved) {
        auto it = touches_.find(touch->getId());
        // Comparing the touch itself, not just the id, skips one that was finished and replaced
        // under the same id by an earlier handler.
        if (it == touches_.end() || it->second.touch != touch) continue;
        bool swallowed = it->second.swallowed;
        // A copy, because handlers may erase the table entry or change its claimers while this
        // loop runs.
        auto claimers = it->second.claimers;
        EventTouch event(EventTouch::Code::Moved, all);
        for (auto& l : claimers) {
            if (!canReceive(*l)) {
                // A claimer that left the stage loses the touch.
                auto again = touches_.find(touch->getId());
                // The entry is looked up again since an earlier handler may have finished the
                // touch. Losing the claim is lasting: a listener that is resumed later gets no
                // more of this touch.
                if (again != touches_.end()) {
                    auto& c = again->second.claimers;
                    c.erase(std::remove(c.begin(), c.end(), l), c.end());
                }
                continue;
            }
            event.setCurrentTarget(l->node_);
            if (l->onTouchMoved) l->onTouchMoved(touch.get(), &event);
            if (event.isStopped()) break;
        }
        if (!swallowed) unswallowed.push_back(touch.get());
    }
    dispatchAllAtOnce(EventTouch::Code::Moved, unswallowed);
}

void EventDispatcher::dispatchTouchesEnded(const std::vector<TouchPoint>& points) {
    finishTouches(points, EventTouch::Code::Ended);
}

void EventDispatcher::dispatchTouchesCancelled(const std::vector<TouchPoint>& points) {
    finishTouches(points, EventTouch::Code::Cancelled);
}

Touch* EventDispatcher::findTouch(int id) const {
    auto it = touches_.find(id);
    return it == touches_.end() ? nullptr : it->second.touch.get();
}

void EventDispatcher::cancelAllTouches() {
    std::vector<TouchPoint> points;
    // The points are copied out first, because finishing a touch erases it from the map being read
    // here.
    for (auto& [id, active] : touches_) points.push_back({id, active.touch->getLocation()});
    if (!points.empty()) dispatchTouchesCancelled(points);
}

// Shared by ended and cancelled, which differ just in the handler chosen. The order of claims is
// the order in which the listeners were asked at the beginning.
void EventDispatcher::finishTouches(const std::vector<TouchPoint>& points, EventTouch::Code code) {
    if (!enabled_) return;
    // The touches leave the table first, so listeners may start new ones.
    std::vector<ActiveTouch> finished;
    for (auto& p : points) {
        auto it = touches_.find(p.id);
        if (it == touches_.end()) continue;
        // A touch that is already at the reported point is not moved again.
        if (!(it->second.touch->getLocation() == p.location)) it->second.touch->moveTo(p.location);
        // Once moved out, these claimers are beyond the reach of unregister, so the canReceive
        // test below is what skips removed listeners. During the handlers findTouch no longer
        // returns this touch.
        finished.push_back(std::move(it->second));
        touches_.erase(it);
    }
    std::vector<Touch*> all;
    for (auto& f : finished) all.push_back(f.touch.get());
    std::vector<Touch*> unswallowed;
    for (auto& f : finished) {
        EventTouch event(code, all);
        for (auto& l : f.claimers) {
            if (!canReceive(*l)) continue;
            event.setCurrentTarget(l->node_);
            auto& handler = code == EventTouch::Code::Ended ? l->onTouchEnded : l->onTouchCancelled;
            if (handler) handler(f.touch.get(), &event);
            if (event.isStopped()) break;
        }
        if (!f.swallowed) unswallowed.push_back(f.touch.get());
    }
    dispatchAllAtOnce(code, unswallowed);
}

// One event is shared by the listeners, so stopping it ends delivery of the whole group. An empty
// group, as when the touches were all swallowed, calls nobody.
void EventDispatcher::dispatchAllAtOnce(EventTouch::Code code, const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    auto listeners = castAll<EventListenerTouchAllAtOnce>(listenersInOrder(EventListener::Type::TouchAllAtOnce));
    EventTouch event(code, touches);
    for (auto& l : listeners) {
        if (!canReceive(*l)) continue;
        const EventListenerTouchAllAtOnce::Handler* handler = nullptr;
        switch (code) {
            case EventTouch::Code::Began: handler = &l->onTouchesBegan; break;
            case EventTouch::Code::Moved: handler = &l->onTouchesMoved; break;
            case EventTouch::Code::Ended: handler = &l->onTouchesEnded; break;
            case EventTouch::Code::Cancelled: handler = &l->onTouchesCancelled; break;
        }
        event.setCurrentTarget(l->node_);
        if (*handler) (*handler)(touches, &event);
        if (event.isStopped()) break;
    }
}

// --- mouse and keys ------------------------------------------------------------------

namespace {
// Flips y against the visible height: with a height of 600, y = 100 becomes 500.
Vec2 inView(const Vec2& p) { return {p.x, Director::getInstance().getVisibleSize().height - p.y}; }
}  // namespace

// The caller must fill in the wheel amounts or the button before this call; what changes from
// listener to listener is the current target.
void EventDispatcher::dispatchMouse(EventMouse& event) {
    if (!enabled_) return;
    auto listeners = castAll<EventListenerMouse>(listenersInOrder(EventListener::Type::Mouse));
    for (auto& l : listeners) {
        if (!canReceive(*l)) continue;
        std::function<void(EventMouse*)>* handler = nullptr;
        switch (event.getEventCode()) {
            case EventMouse::Code::Scroll: handler = &l->onMouseScroll; break;
            case EventMouse::Code::Move: handler = &l->onMouseMove; break;
            case EventMouse::Code::Down: handler = &l->onMouseDown; break;
            case EventMouse::Code::Up: handler = &l->onMouseUp; break;
        }
        // The pointer to the member is set for each event code, but the member itself may be
        // empty; such a listener is passed over.
        if (!*handler) continue;
        event.setCurrentTarget(l->node_);
        (*handler)(&event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchMouseScroll(float scrollX, float scrollY, const Vec2& point) {
    EventMouse event(EventMouse::Code::Scroll, point, inView(point));
    event.setScrollData(scrollX, scrollY);
    dispatchMouse(event);
}

void EventDispatcher::dispatchMouseMove(const Vec2& point) {
    EventMouse event(EventMouse::Code::Move, point, inView(point));
    dispatchMouse(event);
}

void EventDispatcher::dispatchMouseButton(EventMouse::Button button, bool pressed, const Vec2& point) {
    EventMouse event(pressed ? EventMouse::Code::Down : EventMouse::Code::Up, point, inView(point));
    event.setMouseButton(button);
    dispatchMouse(event);
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    if (!enabled_ || code == KeyCode::None) return;
    const unsigned flag = code == KeyCode::Shift ? kModShift
                          : code == KeyCode::Ctrl ? kModCtrl
                          : code == KeyCode::Alt  ? kModAlt
                                                  : kModNone;
    // The flags change before delivery, so a handler that calls getKeyModifiers sees the state
    // after this key. For other keys flag is kModNone and nothing changes here.
    if (pressed) modifiers_ |= flag;
    else modifiers_ &= ~flag;
    auto listeners = castAll<EventListenerKeyboard>(listenersInOrder(EventListener::Type::Keyboard));
    // With Ctrl held, pressing another key reports kModCtrl. An event for Shift, Ctrl or Alt
    // itself carries kModNone, whatever else is held.
    EventKeyboard event(code, pressed, flag == kModNone ? modifiers_ : kModNone);
    for (auto& l : listeners) {
        if (!canReceive(*l)) continue;
        auto& handler = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (!handler) continue;
        event.setCurrentTarget(l->node_);
        handler(code, &event);
        if (event.isStopped()) break;
    }
}

}  // namespace eng
