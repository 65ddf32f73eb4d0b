#pragma once
// FireEmitter: the common look of the game's fire particles: the picture
// "images/fire.png", additive blending, warm colours rising upward. The
// burning-ground emitters derive from it and set counts, lives and timing.
#include "engine/ParticleSystem.h"

class FireEmitter : public eng::ParticleSystem {
public:
    bool init() override;
    // Keeps the particle count and sets the rate so that it stays filled.
    void setParticles(unsigned count, float life);
};
