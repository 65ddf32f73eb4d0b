#pragma once
// FireGroove: a stream of fire spreading in one direction along the ground
// for a while (the burning-ground trail and the flame stream of a tower).
#include "gamescene/FireEmitter.h"

class FireGroove : public FireEmitter {
public:
    static constexpr unsigned kParticles = 150;
    static constexpr float kLife = 2.15f;

    static eng::IntrusivePtr<FireGroove> create(float angle, float lifeFactor, float duration);
    using FireEmitter::init;
    // angle: direction in degrees; life factor scales the particle life.
    bool init(float angle, float lifeFactor, float duration);
};
