#pragma once
// ActionManager: runs the actions of every node, per target, in the order
// they were added. A node's actions pause while the node is not running.
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Action.h"

namespace eng {

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(const IntrusivePtr<Action>& action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    // Drops every trace of a node that is being destroyed.
    void forgetTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Element {
        std::vector<IntrusivePtr<Action>> actions;
        bool paused = false;
    };
    void purge(Node* target);

    // Looked up by node several times per action each frame; every walk
    // over all targets goes through `order_`, so the map's order never shows.
    std::unordered_map<Node*, Element> targets_;
    std::vector<Node*> order_;  // targets in the order they got their first action
    std::vector<std::pair<Node*, size_t>> pass_;  // the targets of a pass, kept between frames
    Action* current_ = nullptr;
    bool currentRemoved_ = false;
};

}  // namespace eng
