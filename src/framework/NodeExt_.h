#pragma once
// NodeExt_: a plain scene node with a node extension: events, actions and
// parameters for layouts that need nothing else ("nodeext").
#include "engine/Node.h"
#include "framework/NodeExt.h"

class NodeExt_ : public eng::Node, public NodeExt {
public:
    static eng::IntrusivePtr<NodeExt_> create() { return eng::make<NodeExt_>(); }
    bool init() override { return eng::Node::init(); }
};
