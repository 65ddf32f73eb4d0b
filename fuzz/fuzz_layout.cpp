// Fuzzes the layout loader: the input is a layout file, built through the
// factory's own bookings with the shipped data as data root (templates may
// name shipped files), shown on a scene and run for a few frames so that
// its actions, timers and appearance events fire.
#include <cstdint>
#include <pugixml.hpp>
#include <string>

#include "FuzzSupport.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "framework/Factory.h"
#include "framework/xmlLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        fuzz::silenceLog();
        fuzz::useShippedData();
        Factory::shared();
        return true;
    }();
    (void)ready;
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;

    eng::Director& director = eng::Director::getInstance();
    director.reset();
    director.setDesignResolutionSize(1920, 1080, eng::ResolutionPolicy::ShowAll);
    xmlLoader::macros::clear();

    eng::IntrusivePtr<eng::Scene> scene = eng::Scene::create();
    director.runWithScene(scene);
    eng::IntrusivePtr<eng::Node> node = xmlLoader::load_node(doc.document_element());
    if (node) scene->addChild(node);
    for (int frame = 0; frame < 5; ++frame) director.mainLoop(1.0f / 10);
    director.reset();
    return 0;
}
