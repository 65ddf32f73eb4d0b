#pragma once
// Battlefield directions in degrees: 0 to the right, 90 down the screen, -90
// up; the range is (-180, 180].
//   getDirectionByVector({0, -1}) == 90;  getDirectionByVector({1, 1}) == -45
#include "engine/Geometry.h"

float getDirectionByVector(const eng::Vec2& v);
