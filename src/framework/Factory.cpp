/*
 * Fills the registry with the type names that data files may use and makes objects from it. Each
 * name leads to a small builder object, and build() finds that builder and lets it call the
 * class's static create(). A class is therefore named only where it is booked, and the code that
 * reads data files needs just the string.
 */
#include "framework/Factory.h"

#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/ParallaxNode.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "framework/EventAction.h"
#include "framework/EventCreateNode.h"
#include "framework/EventPlaySound.h"
#include "framework/EventScene.h"
#include "framework/EventSetProperty.h"
#include "framework/EventStatisticAccumulate.h"
#include "framework/EventStopAllAction.h"
#include "framework/LayerExt.h"
#include "framework/MenuExt.h"
#include "framework/NodeExt_.h"
#include "framework/Panel.h"
#include "framework/ScrollMenu.h"
#include "framework/Text.h"
#include "framework/kxMenuItem.h"

// The framework's own vocabulary; the game's types are booked at start-up.
Factory::Factory() {
    book<eng::Node>("node");
    book<eng::Sprite>("sprite");
    book<eng::Menu>("menu");
    book<eng::Layer>("layer");
    book<LayerExt>("layerext");
    book<NodeExt_>("nodeext");
    book<MenuExt>("menuext");
    book<eng::ParticleSystem>("particle");
    book<eng::ParallaxNode>("paralax");
    book_pointer<eng::ProgressTimer>("progresstimer");
    book<EventAction>("action");
    book<EventRunAction>("runaction");
    book<EventStopAction>("stopaction");
    book<EventStopAllAction>("stopallaction");
    book<EventSetProperty>("setproperty");
    book<EventPlaySound>("playsound");
    book<EventScene>("scenestack");
    book<EventCreateNode>("createnode");
    book<EventStatisticAccumulate>("statistic_accumulate");
    // Both names make the same class, so a data file may use either.
    book<Text>("text");
    book<Text>("bmlabel");
    book<kxMenuItem>("menuitem");
    book<Panel>("panel");
    book<ScrollMenu>("scrollmenu");
}

eng::IntrusivePtr<eng::Ref> Factory::build(const std::string& name) {
    // Looked up with find() rather than operator[], which would add an empty builder under the
    // unknown name; isBooked() would then report that name as booked.
    auto it = objects_.find(name);
    if (it == objects_.end()) {
        eng::logf("Factory say: type [%s] not registred", name.c_str());
        return nullptr;
    }
    return it->second->build();
}
