#pragma once
// checkPointInNode: the hit test of the scroll menu and of other touchable
// nodes: true when the node and all its ancestors are visible and the point
// (in the node's parent's coordinates) lies strictly inside the node's
// bounding box; a point on an edge misses.
#include "engine/Geometry.h"

namespace eng {
class Node;
}

bool checkPointInNode(const eng::Node* node, const eng::Vec2& point);
