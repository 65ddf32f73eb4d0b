/*
 * Converts a vector to degrees, negating atan2 so that downward angles come out positive.
 */
#include "battle/Direction.h"

#include <cmath>

float getDirectionByVector(const eng::Vec2& v) { return -std::atan2(v.y, v.x) * 180.f / 3.1415927f; }
