/*
 * Targeting parameters are parsed once, then resolved from the context's node at each getTarget
 * call, so the result follows changes in the node tree.
 */
#include "framework/EventBase.h"

#include "framework/Factory.h"
#include "framework/NodeExt.h"
#include "framework/NodePath.h"
#include "framework/ValueConvert.h"

void EventBase::setParam(const std::string& name, const std::string& value) {
    if (name == "targettags") {
        size_t begin = 0;
        // "3,,7" gives the pieces 3, empty and 7, and the empty one is dropped. After the last
        // piece begin is size + 1, which ends the loop. Tags are appended to those already held.
        while (begin <= value.size()) {
            size_t end = value.find(',', begin);
            if (end == std::string::npos) end = value.size();
            std::string piece = value.substr(begin, end - begin);
            if (!piece.empty()) targetTags_.push_back(strToInt(piece));
            begin = end + 1;
        }
    } else if (name == "target") {
        targetPath_ = value;
    }
}

eng::Node* EventBase::getTarget(NodeExt* context) {
    if (!context) return nullptr;
    eng::Node* node = context->as_node_pointer();
    if (!targetTags_.empty()) return getNodeByTags(node, targetTags_);
    if (!targetPath_.empty()) return getNodeByPath(node, targetPath_);
    return node;
}

eng::IntrusivePtr<EventBase> EventBase::create(const std::string& type) {
    return Factory::shared().build<EventBase>(type);
}
