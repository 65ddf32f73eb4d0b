/*
 * Turns the shared fire look into a directed stream; the base init() runs first because the angle
 * and spread set after it replace its defaults.
 */
#include "gamescene/FireGroove.h"

eng::IntrusivePtr<FireGroove> FireGroove::create(float angle, float lifeFactor, float duration) {
    eng::IntrusivePtr<FireGroove> groove(new FireGroove());
    if (!groove->init(angle, lifeFactor, duration)) return nullptr;
    return groove;
}

bool FireGroove::init(float angle, float lifeFactor, float duration) {
    if (!FireEmitter::init()) return false;
    setParticles(kParticles, kLife * lifeFactor);
    setDuration(duration);
    setAngle(angle);
    setPosVar(eng::Vec2(4, 4));
    return true;
}
