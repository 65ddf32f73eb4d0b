#pragma once
// The range ellipse: one sprite shared by the tower menus that shows the
// reach of the tower being considered on the battle map, squashed by 1.5
// as every range on the ground is.
#include "engine/Geometry.h"

void showRadius(const eng::Vec2& centre, float radius);
void hideRadius();
bool radiusTowerIsHiden();
