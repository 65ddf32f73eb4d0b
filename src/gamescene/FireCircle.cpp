/*
 * Fits the shared fire look to an area and starts its delayed growth. The base init() must run
 * first, because the spread and speed set after it replace its defaults.
 */
#include "gamescene/FireCircle.h"

#include <algorithm>
#include <cmath>

#include "engine/CompositeActions.h"
#include "engine/IntervalActions.h"

unsigned FireCircle::particlesFor(const eng::Size& size) {
    // A 200x100 patch gives 20000 / 20 = 1000 particles; 40x30 gives 60, which is raised to 100.
    // An empty or negative area also ends at 100.
    const double area = std::floor(double(size.width) * double(size.height));
    const double count = area > 0 ? std::floor(area / 20) : 0;
    return unsigned(std::clamp(count, 100.0, 100000.0));
}

eng::IntrusivePtr<FireCircle> FireCircle::create(float delay, float growTime, float duration,
                                                 const eng::Vec2& movement, const eng::Size& size) {
    eng::IntrusivePtr<FireCircle> circle(new FireCircle());
    if (!circle->init(delay, growTime, duration, movement, size)) return nullptr;
    return circle;
}

bool FireCircle::init(float delay, float growTime, float duration, const eng::Vec2& movement,
                      const eng::Size& size) {
    if (!FireEmitter::init()) return false;
    setParticles(particlesFor(size), kLife);
    setDuration(duration);
    // The variance reaches to both sides of the centre, so half the size covers the whole area.
    setPosVar(eng::Vec2(size.width / 2, size.height / 2));
    setSpeed(20);
    setScale(0);
    runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                    eng::Spawn::create(eng::MoveBy::create(growTime, movement),
                                                       eng::ScaleTo::create(growTime, 1))));
    return true;
}
