/*
 * Keeps a list of running actions for each node and steps them once per update. The map finds a
 * node's list, while a separate vector fixes the order in which nodes are visited, so both must
 * change together. Removing an action only empties its slot, which keeps the indexes of a running
 * pass valid; the slots are erased once the node's turn is over. A removal also tells the pass
 * when it hit the action being stepped, so that action is not stopped twice.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Node.h"

namespace eng {

// The paused argument counts only when the node has no entry yet; otherwise the entry keeps its
// present state. The action is stored before it starts, so starting it may add further actions.
void ActionManager::addAction(const IntrusivePtr<Action>& action, Node* target, bool paused) {
    if (!action || !target) return;
    auto [it, inserted] = targets_.try_emplace(target);
    if (inserted) {
        it->second.paused = paused;
        order_.push_back(target);
    }
    it->second.actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (Node* target : order_) {
        auto it = targets_.find(target);
        if (it == targets_.end()) continue;
        for (auto& a : it->second.actions) {
            if (a.get() == action) {
                // Tells update, which may be in the middle of this action's step, that stop is
                // already taken care of.
                if (a.get() == current_) currentRemoved_ = true;
                // The slot is cleared first: stopping may add actions and
                // move the list.
                IntrusivePtr<Action> held = std::move(a);
                a.reset();
                held->stop();
                return;
            }
        }
    }
}

// Removes the first match only; others with the same tag keep running.
void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (auto& a : it->second.actions) {
        if (a && a->getTag() == tag) {
            removeAction(a.get());
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (auto& a : it->second.actions)
        if (a && a->getTag() == tag) {
            if (a.get() == current_) currentRemoved_ = true;
            a->stop();
            a.reset();
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (auto& a : it->second.actions)
        if (a) {
            if (a.get() == current_) currentRemoved_ = true;
            a->stop();
            a.reset();
        }
}

// Erases the entry at once instead of waiting for a purge, since the map and the order hold plain
// pointers that must not outlive the node.
void ActionManager::forgetTarget(Node* target) {
    removeAllActionsFromTarget(target);
    if (targets_.erase(target)) order_.erase(std::remove(order_.begin(), order_.end(), target), order_.end());
}

void ActionManager::removeAllActions() {
    // Works on a copy, because stopping an action may start one on a new node and so grow the
    // order.
    const std::vector<Node*> targets = order_;
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = targets_.find(const_cast<Node*>(target));
    if (it == targets_.end()) return nullptr;
    for (auto& a : it->second.actions)
        if (a && a->getTag() == tag) return a.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = targets_.find(const_cast<Node*>(target));
    if (it == targets_.end()) return 0;
    return size_t(std::count_if(it->second.actions.begin(), it->second.actions.end(),
                                [](const IntrusivePtr<Action>& a) { return bool(a); }));
}

void ActionManager::pauseTarget(Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = false;
}

// Closes the gaps left by removals. A node left without actions loses its entry, so its next
// action sets the paused state and its place in the order anew.
void ActionManager::purge(Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    auto& v = it->second.actions;
    v.erase(std::remove_if(v.begin(), v.end(), [](const IntrusivePtr<Action>& a) { return !a; }), v.end());
    if (v.empty()) {
        targets_.erase(it);
        order_.erase(std::remove(order_.begin(), order_.end(), target), order_.end());
    }
}

void ActionManager::update(float dt) {
    // Targets and actions added during this pass start stepping next frame,
    // also on targets that come later in this pass: count their actions now.
    std::vector<std::pair<Node*, size_t>> targets;
    // Borrows the storage of the last pass to avoid allocating each frame; it is handed back at
    // the end.
    targets.swap(pass_);
    targets.clear();
    for (Node* target : order_) {
        auto it = targets_.find(target);
        targets.emplace_back(target, it != targets_.end() ? it->second.actions.size() : 0);
    }
    for (auto [target, count] : targets) {
        // Looked up before the node is touched: one forgotten earlier in this pass is gone from
        // the map, and its pointer is not followed.
        auto it = targets_.find(target);
        if (it == targets_.end() || it->second.paused) continue;
        // Keep the node alive while its actions run: one may remove it.
        IntrusivePtr<Node> keep(target);
        for (size_t i = 0; i < count; ++i) {
            // Looked up again for each action, because the previous step may have paused or
            // forgotten the node, or moved the map's contents. With a count of 2, an action added
            // by the first step lands in slot 2 and waits for the next frame.
            auto found = targets_.find(target);
            if (found == targets_.end() || found->second.paused || i >= found->second.actions.size()) break;
            // This reference keeps the action alive when its own step clears the slot.
            IntrusivePtr<Action> action = found->second.actions[i];
            if (!action) continue;
            current_ = action.get();
            currentRemoved_ = false;
            action->step(dt);
            if (!currentRemoved_ && action->isDone()) {
                action->stop();
                // The action may have been removed meanwhile; clear its slot.
                auto again = targets_.find(target);
                if (again != targets_.end())
                    for (auto& a : again->second.actions)
                        if (a == action) a.reset();
            }
            current_ = nullptr;
        }
        purge(target);
    }
    pass_.swap(targets);
}

}  // namespace eng
