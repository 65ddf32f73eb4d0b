#pragma once
// MenuPlacement: where a pop-up menu of the battle screen stands so that it
// is whole on the screen and leaves the wave icons and the HUD free. A menu
// opens centred on its place, pushed back inside the screen near an edge;
// when its box would cover an icon it moves to the nearest spot beside the
// icon that is still whole on the screen (when there is none, the screen
// wins). Its buttons move with it, so what is drawn is what a tap hits.
//   extent  the menu's box around its own origin (buttons and their prices)
//   at      the place's point on the screen
//   screen  the visible size; keepClear the icons' boxes on the screen
#include <vector>

#include "engine/Geometry.h"

namespace eng {
class Node;
}

eng::Vec2 placeMenuOnScreen(const eng::Rect& extent, const eng::Vec2& at, const eng::Size& screen,
                            const std::vector<eng::Rect>& keepClear);

// The shift that takes a box on the screen inside it, `margin` from its
// edges (a box larger than the screen keeps its left or bottom side on it).
eng::Vec2 shiftOntoScreen(const eng::Rect& box, const eng::Size& screen, float margin = 0);

// The union of the boxes of a node's children, in the node's own space
// (hidden children count too: a twin button takes its sibling's place;
// layers, such as a tutorial attached to a menu, do not); an empty
// rectangle for a node without children.
eng::Rect childrenExtent(const eng::Node* node);

// What a battle menu keeps clear of, as boxes on the screen: the wave
// icons, the scores bar, the command buttons (pause, speed) and the skill
// box's buttons.
class GameLayer;
std::vector<eng::Rect> battleHudBoxes(const GameLayer& layer);
