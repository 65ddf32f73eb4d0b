/*
 * Checks the factory that turns a type name into a new object. The name is looked up among booked
 * types and the result comes back as a general reference, or through the templated build already
 * cast to the wanted class. The tests compare exact classes, then cover unknown names, casts that
 * do not fit, repeated booking and objects whose init fails. They all work on the one shared
 * factory, and log lines are captured to tell the failures that are reported from the silent ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

#include "LayoutTestSupport.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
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
#include "framework/Factory.h"
#include "framework/LayerExt.h"
#include "framework/MenuExt.h"
#include "framework/NodeExt_.h"

using eng::IntrusivePtr;

namespace {

class FactoryTest : public LayoutTest {};

// Compares the object's real class, so a derived class such as NodeExt_ does not pass for
// eng::Node. The test of r comes first because typeid on an empty pointer's target would fail.
template <class T>
bool exactly(const IntrusivePtr<eng::Ref>& r) {
    return r && typeid(*r) == typeid(T);
}

TEST_F(FactoryTest, BuildsEveryFrameworkType) {
    const std::pair<const char*, std::function<bool(const IntrusivePtr<eng::Ref>&)>> cases[] = {
        {"node", exactly<eng::Node>},
        {"sprite", exactly<eng::Sprite>},
        {"menu", exactly<eng::Menu>},
        {"layer", exactly<eng::Layer>},
        {"layerext", exactly<LayerExt>},
        {"nodeext", exactly<NodeExt_>},
        {"menuext", exactly<MenuExt>},
        {"particle", exactly<eng::ParticleSystem>},
        {"paralax", exactly<eng::ParallaxNode>},
        {"progresstimer", exactly<eng::ProgressTimer>},
        {"action", exactly<EventAction>},
        {"runaction", exactly<EventRunAction>},
        {"stopaction", exactly<EventStopAction>},
        {"stopallaction", exactly<EventStopAllAction>},
        {"setproperty", exactly<EventSetProperty>},
        {"playsound", exactly<EventPlaySound>},
        {"scenestack", exactly<EventScene>},
        {"createnode", exactly<EventCreateNode>},
        {"statistic_accumulate", exactly<EventStatisticAccumulate>},
    };
    for (const auto& [name, check] : cases) {
        IntrusivePtr<eng::Ref> built = Factory::shared().build(name);
        EXPECT_TRUE(check(built)) << name;
        if (built) {
            // The pointer held here must be the only owner; one extra reference would keep the
            // object alive for ever.
            EXPECT_EQ(built->referenceCount(), 1) << name;
        }
    }
    auto sprite = Factory::shared().build<eng::Sprite>("sprite");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getTexture(), nullptr);  // empty
    // A timer is built without the sprite it would show, so code using one has to set it first.
    auto timer = Factory::shared().build<eng::ProgressTimer>("progresstimer");
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->getSprite(), nullptr);
}

TEST_F(FactoryTest, NamesAreExactAndUnknownOnesAreLogged) {
    LogCapture log;
    // Differs from the booked "node" only in case, which is enough to make it unknown.
    EXPECT_FALSE(Factory::shared().build("Node"));
    EXPECT_FALSE(Factory::shared().build(""));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Factory say: type [Node] not registred",
                                                   "Factory say: type [] not registred"}));
    // The cast form gives nothing for a type of another kind, silently.
    log.lines.clear();
    // The name is booked, so nothing is logged; the object is built but is no eng::Node, and the
    // cast leaves an empty pointer.
    EXPECT_FALSE(Factory::shared().build<eng::Node>("setproperty"));
    EXPECT_TRUE(log.lines.empty());
}

struct First : eng::Node {
    static IntrusivePtr<First> create() { return eng::make<First>(); }
};
// The same as First in everything but its type, which is how the test sees which booking answered.
struct Second : eng::Node {
    static IntrusivePtr<Second> create() { return eng::make<Second>(); }
};
// Its init reports failure, so creating one yields an empty pointer.
struct Refuses : eng::Node {
    static IntrusivePtr<Refuses> create() { return eng::make<Refuses>(); }
    bool init() override { return false; }
};

TEST_F(FactoryTest, BookingAgainReplacesAndFailedInitGivesNothing) {
    Factory::shared().book<First>("gear");
    EXPECT_TRUE(exactly<First>(Factory::shared().build("gear")));
    // The later booking takes over the name without any need to remove the earlier one.
    Factory::shared().book<Second>("gear");
    EXPECT_TRUE(exactly<Second>(Factory::shared().build("gear")));
    LogCapture log;
    Factory::shared().book<Refuses>("refuses");
    EXPECT_FALSE(Factory::shared().build("refuses"));
    // A failed init is silent, unlike an unknown name, and the type stays booked afterwards.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(Factory::shared().isBooked("refuses"));
}

}  // namespace
