#pragma once
// FireCircle: a patch of burning ground. It appears at scale 0, waits its
// delay, then grows to full size over the grow time while it moves by the
// movement vector, and burns over an area of the given size for its duration.
#include "gamescene/FireEmitter.h"
#include "engine/Geometry.h"

class FireCircle : public FireEmitter {
public:
    static constexpr float kLife = 0.3f;

    static eng::IntrusivePtr<FireCircle> create(float delay, float growTime, float duration,
                                                const eng::Vec2& movement, const eng::Size& size);
    using FireEmitter::init;
    bool init(float delay, float growTime, float duration, const eng::Vec2& movement, const eng::Size& size);

    // max(100, floor(width x height) / 20).
    static unsigned particlesFor(const eng::Size& size);
};
