#pragma once
// EventBase: one command of a node event list, built by type name through
// the factory and configured from the attributes of its XML element. Every
// event acts on a target: the node reached by "targettags" (child tags in
// order), else by "target" (a node path), else the extension's own node.
//
//   <runaction action="blink" targettags="3,7"/>   child tag 7 of child tag 3
//   <setproperty target="../title" property="visible" value="no"/>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"

class NodeExt;

class EventBase : public eng::Ref {
public:
    ~EventBase() override = default;
    virtual void execute(NodeExt* context) = 0;
    // Accepts one parameter; the base reads "targettags" and "target".
    virtual void setParam(const std::string& name, const std::string& value);
    virtual std::string getParam(const std::string& name) = 0;
    virtual bool loadXmlEntity(const std::string& name, const pugi::xml_node& element) { return false; }
    // The node this event acts on; null when a step of the way is missing.
    virtual eng::Node* getTarget(NodeExt* context);
    virtual const std::vector<int>& getTagsToTarget() const { return targetTags_; }
    virtual void setTagsToTarget(const std::vector<int>& tags) { targetTags_ = tags; }
    virtual const std::string& getPathToTarget() const { return targetPath_; }
    virtual void setPathToTarget(const std::string& path) { targetPath_ = path; }

    // An event of a type booked in the factory; empty for other types.
    static eng::IntrusivePtr<EventBase> create(const std::string& type);

protected:
    std::vector<int> targetTags_;
    std::string targetPath_;
};

using EventsList = std::vector<eng::IntrusivePtr<EventBase>>;
