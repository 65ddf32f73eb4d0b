#pragma once
// EventDispatcher: delivers touches, the mouse wheel and keys to listeners.
#include <memory>

namespace eng {

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    // Drops the listeners of a node that is being destroyed.
    void forgetNode(const class Node* node);
};

}  // namespace eng
