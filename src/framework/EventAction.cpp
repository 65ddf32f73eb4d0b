/*
 * Running and stopping meet only through the tag: both look up the stored action by name and
 * derive the same number from its object id, so the event remembers no running copies. A missing
 * target or action is logged, and either one ends the call.
 */
#include "framework/EventAction.h"

#include <climits>
#include <cstdint>

#include "engine/Log.h"
#include "framework/NodeExt.h"
#include "framework/ScrollMenu.h"
#include "framework/kxMenuItem.h"

// The build fails if a widget's fixed tag reaches the range of the stored actions.
static_assert(kxMenuItem::kScaleEffectTag < EventAction::kFirstStoredActionTag);
static_assert(ScrollMenu::kSnapActionTag < EventAction::kFirstStoredActionTag);

int EventAction::tagFor(const eng::Action* action) {
    // The range holds 2147483647 - 1073741824 + 1 = 1073741824 tags, so the remainder keeps the
    // sum within int. Object id 5 gives tag 1073741829.
    constexpr uint64_t kCount = uint64_t(INT_MAX) - kFirstStoredActionTag + 1;
    return kFirstStoredActionTag + int(action->objectId() % kCount);
}

void EventAction::execute(NodeExt* context) {
    eng::Node* target = getTarget(context);
    eng::IntrusivePtr<eng::Action> action = context ? context->getAction(actionName_) : nullptr;
    eng::Node* node = context ? context->as_node_pointer() : nullptr;
    const std::string contextName = node ? node->getName() : std::string();
    if (!target) {
        eng::logf("EventAction::execute: cannot find target. context: [%s], path: [%s]", contextName.c_str(),
                  targetPath_.c_str());
    }
    if (!action) {
        eng::logf("EventAction::execute: cannot find action. context: [%s], action name: [%s]",
                  contextName.c_str(), actionName_.c_str());
    }
    if (!target || !action) return;
    if (state_ == "run") {
        eng::IntrusivePtr<eng::Action> copy = action->clone();
        if (!copy) return;
        // The tag comes from the stored action, not the copy: a later stop finds only the stored
        // one by name.
        copy->setTag(tagFor(action.get()));
        target->runAction(copy);
    } else if (state_ == "stop") {
        target->stopAllActionsByTag(tagFor(action.get()));
    }
}

void EventAction::setParam(const std::string& name, const std::string& value) {
    if (name == "action") {
        actionName_ = value;
    } else if (name == "state") {
        state_ = value;
    } else {
        EventBase::setParam(name, value);
    }
}

std::string EventAction::getParam(const std::string& name) {
    if (name == "action") return actionName_;
    if (name == "state") return state_;
    return {};
}
