/*
 * Sets the defaults of the fire emitters; derived classes call init() first and then replace what
 * differs.
 */
#include "gamescene/FireEmitter.h"

#include "engine/TextureCache.h"

bool FireEmitter::init() {
    if (!eng::ParticleSystem::init()) return false;
    setTexture(eng::TextureCache::getInstance().addImage("images/fire.png"));
    setBlendAdditive(true);
    setAngle(90);
    setAngleVar(10);
    setSpeed(60);
    setSpeedVar(20);
    setGravity(eng::Vec2(0, 0));
    setPosVar(eng::Vec2(20, 0));
    setStartColor(eng::Color4F{0.76f, 0.25f, 0.12f, 1.f});
    setStartColorVar(eng::Color4F{0, 0, 0, 0});
    setEndColor(eng::Color4F{0, 0, 0, 1.f});
    setStartSize(54);
    setStartSizeVar(10);
    setEndSize(kStartSizeEqualToEndSize);
    return true;
}

void FireEmitter::setParticles(unsigned count, float life) {
    setTotalParticles(count);
    setLife(life);
    setLifeVar(life * 0.1f);
    // Emitting count / life particles a second replaces those that die: 50 particles living 1.35 s
    // need about 37 a second. A life of zero gives rate 0 instead of a division by zero.
    setEmissionRate(life > 0 ? float(count) / life : 0);
}
