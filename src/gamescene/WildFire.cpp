/*
 * Builds a fire trail and a burning patch beside a source node and takes both away after a fixed
 * time. The four direction functions differ just in the Variant they pass to build, which adds
 * both emitters and the WildFire node to the same layer. As the emitters are siblings of that node
 * and not its children, clear has to remove each of them by itself.
 */
#include "gamescene/WildFire.h"

#include "gamescene/Fire.h"
#include "gamescene/FireCircle.h"
#include "gamescene/FireGroove.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"

// The source's position is used unchanged in the layer, so both must share one coordinate space.
// For create45 and a source at (200, 300), the trail starts at (197, 332) and the patch lies at
// (240, 250).
eng::IntrusivePtr<WildFire> WildFire::build(eng::Node* source, eng::Node* layer, const Variant& v) {
    if (!source || !layer) return nullptr;
    eng::IntrusivePtr<WildFire> fire(new WildFire());
    if (!fire->init()) return nullptr;
    const int z = source->getLocalZOrder();
    const eng::Vec2 p = source->getPosition();

    fire->groove_ = FireGroove::create(v.angle, v.lifeFactor, v.grooveDuration);
    fire->circle_ = FireCircle::create(v.delay, v.growTime, v.circleDuration, v.movement, v.size);
    // Nothing has been added to the layer yet, so a failure here leaves no lone emitter behind.
    if (!fire->groove_ || !fire->circle_) return nullptr;
    fire->groove_->setPosition(p + v.grooveOffset);
    layer->addChild(fire->groove_, z + v.grooveZ);
    fire->circle_->setPosition(p + v.circleOffset);
    fire->circle_->setGlobalZOrder(-1);
    layer->addChild(fire->circle_, z - 1000);
    layer->addChild(fire);

    // The node owns this action, so a counted pointer in the lambda would form a cycle; a plain
    // one is enough.
    WildFire* self = fire.get();
    fire->runAction(eng::Sequence::create(eng::DelayTime::create(kLifetime),
                                          eng::CallFunc::create([self] { self->clear(); })));
    return fire;
}

eng::IntrusivePtr<WildFire> WildFire::create45(eng::Node* source, eng::Node* layer) {
    return build(source, layer, {{-3, 32}, -60, 1, 4, 1, {40, -50}, 2, 2, 7, {80, -40}, {80, 40}});
}

eng::IntrusivePtr<WildFire> WildFire::create135(eng::Node* source, eng::Node* layer) {
    return build(source, layer, {{3, 32}, -120, 1, 4, 1, {-40, -50}, 2, 2, 7, {-80, -40}, {80, 40}});
}

// The two upward variants put the trail 1000 below the source's order, where the downward ones put
// it 1 above.
eng::IntrusivePtr<WildFire> WildFire::create225(eng::Node* source, eng::Node* layer) {
    return build(source, layer, {{3, 32}, 210, 0.5f, 4, -1000, {-40, 0}, 1, 2, 7, {-80, 40}, {80, 40}});
}

eng::IntrusivePtr<WildFire> WildFire::create315(eng::Node* source, eng::Node* layer) {
    return build(source, layer, {{-3, 32}, -30, 0.5f, 4, -1000, {40, 0}, 1, 2, 7, {80, 40}, {80, 40}});
}

void WildFire::createFire(eng::Node* node) {
    if (!node) return;
    eng::IntrusivePtr<Fire> fire = Fire::create();
    if (!fire) return;
    fire->setPosition(eng::Vec2(70, 102));
    node->addChild(fire, 101);
}

void WildFire::clear() {
    // Leaving the parent may release the last reference, so the node holds itself until the end.
    eng::IntrusivePtr<WildFire> self(this);
    if (groove_) groove_->removeFromParent();
    if (circle_) circle_->removeFromParent();
    groove_.reset();
    circle_.reset();
    removeFromParent();
}
