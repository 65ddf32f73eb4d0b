#include "app/SceneBuilder.h"

eng::IntrusivePtr<eng::Scene> buildScene(const std::string&) {
    // The screens join here as they land.
    return {};
}
