/*
 * Both lookups rest on a dynamic cast, so an absent object and one of another type give the same
 * quiet result.
 */
#include "menus/MenuHelpers.h"

#include "app/SmartScene.h"
#include "engine/Director.h"

float actionDuration(const NodeExt& extension, const std::string& name, float fallback) {
    auto action = eng::dynamicPointerCast<eng::FiniteTimeAction>(extension.getAction(name));
    return action ? action->getDuration() : fallback;
}

SmartScene* runningSmartScene() { return dynamic_cast<SmartScene*>(eng::Director::getInstance().getRunningScene()); }
