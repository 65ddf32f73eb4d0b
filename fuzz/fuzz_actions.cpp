// Fuzzes the one-line action language: the input is an action description.
// A built action is run on a node for a few seconds of frames, as a layout's
// action would be.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "framework/xmlLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        fuzz::silenceLog();
        fuzz::useShippedData();
        eng::Director::getInstance().setDesignResolutionSize(1920, 1080, eng::ResolutionPolicy::ShowAll);
        return true;
    }();
    (void)ready;
    const std::string description(reinterpret_cast<const char*>(data), size);
    eng::IntrusivePtr<eng::Action> action = xmlLoader::load_action(description);
    if (!action) return 0;
    eng::IntrusivePtr<eng::Node> node = eng::Node::create();
    node->setContentSize(eng::Size(40, 30));
    action->startWithTarget(node.get());
    for (int frame = 0; frame < 120 && !action->isDone(); ++frame) action->step(1.0f / 30);
    action->stop();
    return 0;
}
