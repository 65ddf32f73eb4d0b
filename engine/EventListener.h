#pragma once
// EventListener: the base of the input listeners. A listener is registered
// with the event dispatcher either for a node (it follows the node's drawing
// order and gets nothing while the node is not running) or with a fixed
// priority. The registration fields are kept by the dispatcher.
#include <cstdint>

#include "engine/Ref.h"

namespace eng {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Mouse, Keyboard };

    Type getType() const { return type_; }
    // A disabled listener stays registered but gets nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    int getFixedPriority() const { return fixedPriority_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;

    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    uint64_t order_ = 0;  // registration order, breaks ties
};

}  // namespace eng
