/*
 * Stores what a layout declares for a node (events, actions, parameters, property links) in maps
 * by name and uses them later on request. Loading hands the node to xmlLoader with this extension
 * booked as the current directory; events, callbacks and links then look names up at the moment
 * they are used.
 */
#include "framework/NodeExt.h"

#include "framework/Factory.h"
#include "framework/NodePath.h"
#include "framework/xmlLoader.h"

namespace {
OpenUrlHandler& openUrlHandler() {
    static OpenUrlHandler handler = nullptr;
    return handler;
}
}  // namespace

void setOpenUrlHandler(OpenUrlHandler handler) { openUrlHandler() = handler; }

void openUrl(const std::string& address) {
    if (openUrlHandler()) openUrlHandler()(address);
}

// A cross-cast: this class is no node itself, so the result is null unless the complete object
// also derives from eng::Node.
eng::Node* NodeExt::as_node_pointer() { return dynamic_cast<eng::Node*>(this); }

MenuCallback NodeExt::get_callback_by_description(const std::string& description) {
    static const std::string kRunEvent = "runevent:";
    static const std::string kOpenUrl = "openurl:";
    if (description.compare(0, kRunEvent.size(), kRunEvent) == 0) {
        std::string name = description.substr(kRunEvent.size());
        // The event is looked up on activation, so it may be loaded after the callback is made.
        // The function holds a plain pointer and must not outlive this extension.
        return [this, name](eng::Ref*) { runEvent(name); };
    }
    if (description.compare(0, kOpenUrl.size(), kOpenUrl) == 0) {
        std::string address = description.substr(kOpenUrl.size());
        return [address](eng::Ref*) { openUrl(address); };
    }
    // Gives an empty function, which a caller has to test before calling.
    return nullptr;
}

void NodeExt::load(const std::string& directory, const std::string& file) {
    std::string path = directory;
    // "ui" and "ui/" both lead to "ui/a.xml" for the file "a.xml"; an empty directory adds no
    // leading slash.
    if (!path.empty() && path.back() != '/') path += '/';
    load(path + file);
}

void NodeExt::load(const std::string& file) {
    eng::Node* node = as_node_pointer();
    // Returning before the booking keeps bookDirectory() and unbookDirectory() in pairs.
    if (!node) return;
    xmlLoader::bookDirectory(this);
    xmlLoader::load(node, file);
    xmlLoader::unbookDirectory();
}

void NodeExt::load(const pugi::xml_node& element) {
    eng::Node* node = as_node_pointer();
    if (!node || !element) return;
    xmlLoader::bookDirectory(this);
    xmlLoader::load(node, element, false);
    xmlLoader::unbookDirectory();
}

bool NodeExt::setProperty(const std::string& name, const std::string& value) {
    auto link = links_.find(name);
    // For a link "caption" with target "." and property "caption", the inner call finds the name
    // in applyingLinks_ and stops here.
    if (link == links_.end() || applyingLinks_.count(name)) return false;
    if (eng::Node* target = getChildByPath(link->second.target)) {
        applyingLinks_.insert(name);
        const PropertyLink to = link->second;  // the property may replace the links
        xmlLoader::setProperty(target, to.property, value);
        // Must follow the call on every path, or this link would stay blocked from then on.
        applyingLinks_.erase(name);
    }
    return false;
}

bool NodeExt::loadXmlEntity(const std::string& name, const pugi::xml_node& element) {
    if (name == "paramcollection") {
        loadParams(element);
        return true;
    }
    if (name == "propertylinks") {
        loadPropertyLinks(element);
        return true;
    }
    return false;
}

bool NodeExt::runEvent(const std::string& name) {
    auto it = events_.find(name);
    // A list that exists but is empty still returns true. For LayerExt, an empty "disappearance"
    // list therefore counts as handling the close.
    if (it == events_.end()) return false;
    // A copy: events may load more events or drop this node while running,
    // and each one stays alive during its own execution.
    EventsList list = it->second;
    eng::Node* node = as_node_pointer();
    // A node with a count of zero is not held, because taking and dropping its only reference
    // would destroy it.
    eng::IntrusivePtr<eng::Node> keepNode(node && node->referenceCount() > 0 ? node : nullptr);
    for (const auto& event : list) event->execute(this);
    return true;
}

eng::IntrusivePtr<eng::Action> NodeExt::getAction(const std::string& name) const {
    auto it = actions_.find(name);
    // Hands out the stored action itself, not a copy, so callers asking for the same name share
    // one object.
    return it == actions_.end() ? nullptr : it->second;
}

eng::Node* NodeExt::getChildByPath(const std::string& path) { return getNodeByPath(as_node_pointer(), path); }

eng::Node* NodeExt::getChildByPath(const std::vector<int>& tags) { return getNodeByTags(as_node_pointer(), tags); }

void NodeExt::loadActions(const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        // A later action of the same name replaces the earlier one.
        actions_[child.attribute("name").as_string()] = xmlLoader::load_action(child);
    }
}

void NodeExt::loadEvents(const pugi::xml_node& element) {
    for (pugi::xml_node list : element.children()) {
        if (list.type() != pugi::node_element) continue;
        // Lists of the same name are joined: loading "die" twice runs the first entries, then the
        // second ones. The list is created even when it has no entries.
        EventsList& events = events_[list.attribute("name").as_string()];
        for (pugi::xml_node entry : list.children()) {
            if (entry.type() != pugi::node_element) continue;
            eng::IntrusivePtr<EventBase> event = EventBase::create(entry.name());
            // An entry whose name makes no event is skipped and the rest of the list is kept.
            if (!event) continue;
            for (pugi::xml_attribute attr : entry.attributes()) {
                // Macros are expanded at load time, so changing a macro later does not alter this
                // event. Attributes are set before child elements are read.
                event->setParam(attr.name(), xmlLoader::macros::parse(attr.as_string()));
            }
            for (pugi::xml_node child : entry.children()) {
                if (child.type() == pugi::node_element) event->loadXmlEntity(child.name(), child);
            }
            events.push_back(event);
        }
    }
}

void NodeExt::loadParams(const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        pugi::xml_attribute value = child.attribute("value");
        // The attribute wins whenever it is present, even if empty; the element's text is used
        // only without it.
        params_[child.name()] = value ? value.as_string() : child.text().as_string();
    }
}

void NodeExt::loadPropertyLinks(const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        PropertyLink link;
        link.name = child.attribute("name").as_string();
        // A missing target gives an empty path, which getNodeByPath() resolves to this node
        // itself.
        link.target = child.attribute("target").as_string();
        link.property = child.attribute("property").as_string();
        // One link is kept for each name, so a repeated name replaces the earlier target and
        // property.
        links_[link.name] = link;
    }
}
