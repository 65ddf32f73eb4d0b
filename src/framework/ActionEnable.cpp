/*
 * Each update writes the attribute through the layout loader's property setter, and an action
 * without a target does nothing.
 */
#include "framework/ActionEnable.h"

#include "framework/xmlLoader.h"

void ActionEnable::update(float) {
    if (target_) xmlLoader::setProperty(target_, xmlLoader::kEnabled, "yes");
}

eng::IntrusivePtr<eng::Action> ActionEnable::reverse() const { return ActionDisable::create(); }

void ActionDisable::update(float) {
    if (target_) xmlLoader::setProperty(target_, xmlLoader::kEnabled, "no");
}
