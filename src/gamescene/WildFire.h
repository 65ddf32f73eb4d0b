#pragma once
// WildFire: burning ground left by a fire attack, in one of four diagonal
// directions: a fire trail (FireGroove) leading from the source and a patch
// of burning ground (FireCircle) that grows where the trail ends. Both go,
// with the WildFire node that holds them, after ten seconds.
//
//   WildFire::create45(tower, layer);   trail toward the lower right
//   WildFire::createFire(house);        a fire burning on the node itself
#include "engine/Geometry.h"
#include "engine/Node.h"

class FireGroove;
class FireCircle;

class WildFire : public eng::Node {
public:
    static constexpr float kLifetime = 10;

    static eng::IntrusivePtr<WildFire> create45(eng::Node* source, eng::Node* layer);
    static eng::IntrusivePtr<WildFire> create135(eng::Node* source, eng::Node* layer);
    static eng::IntrusivePtr<WildFire> create225(eng::Node* source, eng::Node* layer);
    static eng::IntrusivePtr<WildFire> create315(eng::Node* source, eng::Node* layer);
    static void createFire(eng::Node* node);

    // Removes both emitters and this node.
    void clear();

    FireGroove* getGroove() const { return groove_.get(); }
    FireCircle* getCircle() const { return circle_.get(); }

private:
    struct Variant {
        eng::Vec2 grooveOffset;
        float angle;
        float lifeFactor;
        float grooveDuration;
        int grooveZ;  // relative to the source's drawing order
        eng::Vec2 circleOffset;
        float delay;
        float growTime;
        float circleDuration;
        eng::Vec2 movement;
        eng::Size size;
    };
    static eng::IntrusivePtr<WildFire> build(eng::Node* source, eng::Node* layer, const Variant& variant);

    eng::IntrusivePtr<FireGroove> groove_;
    eng::IntrusivePtr<FireCircle> circle_;
};
