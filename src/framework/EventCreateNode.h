#pragma once
// EventCreateNode: adds nodes to the target. Nodes given inline are built
// when the event is loaded and added once; files named by "path" are built
// anew at each run, with the extension on the loader's directory stack so
// their callbacks reach it. Each added node's z-order is
// int(additionalzorder - y), so lower nodes draw in front.
//   <createnode posinfo_offset="0x40" additionalzorder="10">
//     <node type="sprite" image="images/coin.png"/>
//     <path file="ini/effects/splash.xml"/>
//   </createnode>
// With posinfo_method "bycontext" (or empty) a node is placed at offset +
// its own position + the extension's node position; "offset" keeps the
// position it was loaded with.
#include "engine/Geometry.h"
#include "framework/EventBase.h"
#include "framework/ValueSyntax.h"

class EventCreateNode : public EventBase {
public:
    static eng::IntrusivePtr<EventCreateNode> create() { return eng::make<EventCreateNode>(); }
    bool init() { return true; }

    void execute(NodeExt* context) override;
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string& name) override;
    bool loadXmlEntity(const std::string& name, const pugi::xml_node& element) override;

private:
    void place(eng::Node* node, eng::Node* target, NodeExt* context);

    ScreenPoint offset_;  // read at the design size of the moment the event runs
    int method_ = 0;  // 0 by context, 1 as loaded
    std::vector<eng::IntrusivePtr<eng::Node>> nodes_;
    std::vector<std::string> files_;
    int additionalZ_ = 0;
};
