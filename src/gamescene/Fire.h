#pragma once
// Fire: a small fire burning without end on a node (a burning building).
#include "gamescene/FireEmitter.h"

class Fire : public FireEmitter {
public:
    static constexpr unsigned kParticles = 50;
    static constexpr float kLife = 1.35f;

    static eng::IntrusivePtr<Fire> create();
    bool init() override;
};
