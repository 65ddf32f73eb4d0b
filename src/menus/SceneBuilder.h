#pragma once
// buildScene: turns a scene name used by XML scene events and by the screens
// ("map", "game0", "inventory") into a new scene. Unknown names, and scenes
// whose initialisation fails, give an empty reference.
#include <string>

#include "engine/Scene.h"

eng::IntrusivePtr<eng::Scene> buildScene(const std::string& name);
