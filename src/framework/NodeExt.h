#pragma once
// NodeExt: the mix-in that makes a scene node scriptable from its layout:
// named event lists run by name, named actions, a parameter collection,
// property links to children, an enabled flag with a countdown timer, and
// the callback names "runevent:NAME" and "openurl:ADDRESS".
//
// Entities it reads from its layout element:
//   <actions><a name="blink" value="Blink[1,3]"/></actions>
//   <events><e name="die"><runaction action="blink"/></e></events>
//   <paramcollection><gold value="10"/><title>Caption</title></paramcollection>
//   <propertylinks><l name="caption" target="label" property="text"/></propertylinks>
// With that link, the attribute caption="Hi" on this node sets text="Hi" on
// its child "label".
#include <map>
#include <set>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Node.h"
#include "framework/EventBase.h"
#include "framework/MenuCallback.h"
#include "framework/ParamCollection.h"

struct PropertyLink {
    std::string name;
    std::string target;    // node path from the extension's node
    std::string property;  // attribute applied there
};

class NodeExt {
public:
    NodeExt() = default;
    NodeExt(const NodeExt&) = delete;
    NodeExt& operator=(const NodeExt&) = delete;

    // The node this extension belongs to.
    virtual eng::Node* as_node_pointer();
    virtual MenuCallback get_callback_by_description(const std::string& description);
    virtual ~NodeExt() = default;
    virtual bool init() { return true; }
    // Loads the root element of directory + "/" + file.
    virtual void load(const std::string& directory, const std::string& file);
    virtual void load(const std::string& file);
    // Applies the element to this node with this extension on the loader's
    // directory stack, so its callbacks resolve here.
    virtual void load(const pugi::xml_node& element);
    // Class-specific attributes by number; false when not handled.
    virtual bool setProperty(int number, const std::string& value) { return false; }
    // Attributes nobody else handled: applies property links. Always false.
    virtual bool setProperty(const std::string& name, const std::string& value);
    // Child elements of the layout that the class reads itself.
    virtual bool loadXmlEntity(const std::string& name, const pugi::xml_node& element);

    // Runs the event list `name`; false when there is none.
    bool runEvent(const std::string& name);
    eng::IntrusivePtr<eng::Action> getAction(const std::string& name) const;
    ParamCollection& getParamCollection() { return params_; }
    const ParamCollection& getParamCollection() const { return params_; }

    eng::Node* getChildByPath(const std::string& path);
    eng::Node* getChildByPath(const std::vector<int>& tags);

    void loadActions(const pugi::xml_node& element);
    void loadEvents(const pugi::xml_node& element);
    void loadParams(const pugi::xml_node& element);
    void loadPropertyLinks(const pugi::xml_node& element);

    const std::map<std::string, EventsList>& getEvents() const { return events_; }
    const std::map<std::string, eng::IntrusivePtr<eng::Action>>& getActions() const { return actions_; }
    const std::map<std::string, PropertyLink>& getPropertyLinks() const { return links_; }

    bool isNodeEnabled() const { return nodeEnabled_; }
    void setNodeEnabled(bool enabled) { nodeEnabled_ = enabled; }
    // The countdown timer; the classes that use it advance it.
    bool isTimerEnabled() const { return timerEnabled_; }
    void setTimerEnabled(bool enabled) { timerEnabled_ = enabled; }
    float getTimerRemaining() const { return timerRemaining_; }
    void setTimerRemaining(float seconds) { timerRemaining_ = seconds; }
    float getTimerDuration() const { return timerDuration_; }
    void setTimerDuration(float seconds) { timerDuration_ = seconds; }
    const std::string& getTimerEvent() const { return timerEvent_; }
    void setTimerEvent(const std::string& name) { timerEvent_ = name; }

protected:
    bool nodeEnabled_ = true;
    bool timerEnabled_ = false;
    float timerRemaining_ = 0;
    float timerDuration_ = -1;
    std::string timerEvent_ = "timerEnded";
    std::map<std::string, EventsList> events_;
    std::map<std::string, eng::IntrusivePtr<eng::Action>> actions_;
    std::map<std::string, PropertyLink> links_;
    // Links being applied right now: a link that leads back to itself (its
    // target is this node and its property its own name) stops there.
    std::set<std::string> applyingLinks_;
    ParamCollection params_;
};

// Opens an address in the platform's browser; the desktop build installs a
// handler, without one the request is ignored.
using OpenUrlHandler = void (*)(const std::string& address);
void setOpenUrlHandler(OpenUrlHandler handler);
void openUrl(const std::string& address);
