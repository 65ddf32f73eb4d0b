#pragma once
// BulletParams: where one shot of a bullet-firing unit starts: the key angle
// it belongs to, the bullet's start rotation, and the offset from the unit's
// position. A unit keeps one list per key angle, indexed by shot number.
#include "engine/Geometry.h"

struct BulletParams {
    float angle = 0;
    float rotation = 0;
    eng::Vec2 offset;
};
