/*
 * Builds an endless flame from the shared fire look; create() returns null when init() fails.
 */
#include "gamescene/Fire.h"

eng::IntrusivePtr<Fire> Fire::create() {
    eng::IntrusivePtr<Fire> fire(new Fire());
    if (!fire->init()) return nullptr;
    return fire;
}

bool Fire::init() {
    if (!FireEmitter::init()) return false;
    setParticles(kParticles, kLife);
    setDuration(kDurationInfinity);
    return true;
}
