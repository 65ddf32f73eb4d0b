/*
 * Small helpers shared by menus and dialogs: an action's length, the running scene and the
 * question asked before leaving the game.
 */
#include "dialogs/MenuHelpers.h"

#include "framework/SmartScene.h"
#include "engine/Director.h"
#include "dialogs/DialogConfirm.h"

// The fallback also covers an action that has no finite duration.
float actionDuration(const NodeExt& extension, const std::string& name, float fallback) {
    auto action = eng::dynamicPointerCast<eng::FiniteTimeAction>(extension.getAction(name));
    return action ? action->getDuration() : fallback;
}

// Null when no scene runs or it is of another type.
SmartScene* runningSmartScene() { return dynamic_cast<SmartScene*>(eng::Director::getInstance().getRunningScene()); }

eng::IntrusivePtr<DialogConfirm> createExitQuestion() {
    auto dialog = DialogConfirm::create("ini/dialogs/gameexit.xml", "ini/dialogs/gameexit.xml", false);
    if (!dialog) return nullptr;
    dialog->listeners.add(0, [](int answer) {
        if (answer & DialogConfirm::Yes) eng::Director::getInstance().end();
        // Closes the window after either answer.
        return true;
    });
    return dialog;
}
