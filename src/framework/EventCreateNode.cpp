/*
 * Adds nodes to the event's target from two lists filled while loading: inline elements are built
 * at once, while for files only the name is kept. When the event runs, both kinds pass through
 * place, which settles the position and then the z-order.
 */
#include "framework/EventCreateNode.h"

#include "engine/Director.h"
#include "framework/NodeExt.h"
#include "framework/ValueConvert.h"
#include "framework/ValueSyntax.h"
#include "framework/xmlLoader.h"

void EventCreateNode::execute(NodeExt* context) {
    eng::Node* target = getTarget(context);
    if (!target) return;
    for (const auto& node : nodes_) {
        // A node that still has a parent, as after an earlier run, is left where it is rather than
        // added a second time.
        if (node->getParent()) continue;
        place(node.get(), target, context);
    }
    for (const std::string& file : files_) {
        // The context is booked only around the load and unbooked before the result is tested, so
        // the directory stack stays balanced when a file gives no node.
        xmlLoader::bookDirectory(context);
        eng::IntrusivePtr<eng::Node> node = xmlLoader::load_node(file);
        xmlLoader::unbookDirectory();
        if (node) place(node.get(), target, context);
    }
}

void EventCreateNode::place(eng::Node* node, eng::Node* target, NodeExt* context) {
    if (method_ == 0) {
        eng::Node* own = context ? context->as_node_pointer() : nullptr;
        eng::Vec2 origin = own ? own->getPosition() : eng::Vec2();
        const eng::Vec2 offset = offset_.at(eng::Director::getInstance().getDesignResolutionSize());
        node->setPosition(offset + node->getPosition() + origin);
    }
    // Reads y after the move above, so the order matters. With offset (0, 40), a node at (5, 10),
    // the context's node at (100, 200) and an additional z of 10, the node lands at (105, 250)
    // with z-order -240.
    target->addChild(eng::IntrusivePtr<eng::Node>(node), int(float(additionalZ_) - node->getPositionY()));
}

void EventCreateNode::setParam(const std::string& name, const std::string& value) {
    if (name == "posinfo_offset") {
        offset_ = strToScreenPoint(value);
    } else if (name == "posinfo_method") {
        method_ = value == "offset" ? 1 : 0;
    } else if (name == "additionalzorder") {
        additionalZ_ = strToInt(value);
    } else {
        EventBase::setParam(name, value);
    }
}

std::string EventCreateNode::getParam(const std::string& name) {
    if (name == "posinfo_offset") {
        // Gives the offset resolved at the current design size, which need not be the text that
        // was set.
        const eng::Vec2 offset = offset_.at(eng::Director::getInstance().getDesignResolutionSize());
        return toStr(offset.x) + "x" + toStr(offset.y);
    }
    if (name == "posinfo_method") return method_ == 1 ? "offset" : "bycontext";
    if (name == "additionalzorder") return toStr(additionalZ_);
    return {};
}

bool EventCreateNode::loadXmlEntity(const std::string& name, const pugi::xml_node& element) {
    if (name == "node") {
        // An element that builds no node is dropped, yet still reported as handled.
        if (auto node = xmlLoader::load_node(element)) nodes_.push_back(node);
        return true;
    }
    if (name == "nodes") {
        for (pugi::xml_node child : element.children()) {
            // Skips comments and text between the elements, which describe no node.
            if (child.type() != pugi::node_element) continue;
            if (auto node = xmlLoader::load_node(child)) nodes_.push_back(node);
        }
        return true;
    }
    if (name == "path") {
        files_.push_back(element.attribute("file").as_string());
        return true;
    }
    return false;
}
