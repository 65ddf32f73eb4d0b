#pragma once
// Small helpers the meta screens share.
#include <string>

#include "engine/Ref.h"
#include "framework/NodeExt.h"

class DialogConfirm;
class SmartScene;

// The duration of the extension's named action, or fallback when it has
// none (or the action has no duration).
float actionDuration(const NodeExt& extension, const std::string& name, float fallback);

// The running scene when it is a SmartScene, else null.
SmartScene* runningSmartScene();

// The question "leave the game?" ("ini/dialogs/gameexit.xml"): yes ends the
// director. Null when the dialog cannot be built.
eng::IntrusivePtr<DialogConfirm> createExitQuestion();
