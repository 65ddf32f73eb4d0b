#include "engine/EventDispatcher.h"

namespace eng {
EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;
void EventDispatcher::forgetNode(const Node*) {}
}  // namespace eng
