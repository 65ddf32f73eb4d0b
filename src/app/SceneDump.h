#pragma once
// dumpScene: the director's state as text, for scripted checks of a run
// (palisade --dump-scene). One node a line, two spaces of indent a level:
//
//   design: 1920x1080
//   scenes: SplashScene > SmartScene
//   groups: 1
//   - SmartScene at 0,0 size 1920x1080 visible
//     - TitleLayer at 0,0 size 0x0 visible
//       logo Sprite at 960,760 size 812x300 visible image=images/title/logo.png
//       phrase Text at 960,120 size 211x40 visible text="Loading..."
//
// Positions are world positions in design points, the coordinates of the
// input scripts; the size is the bounding box of the node's content as it
// is drawn (scaled with its parents), also in design points, so a script
// can check that a text fits. A text of several lines is shown with "\n".
// When notes or the node viewer are showing, "overlay:" and their nodes
// follow the tree.
#include <string>

#include "engine/Director.h"

std::string dumpScene(const eng::Director& director);
// The node's class name with its namespace ("eng::Sprite", "MapLayer").
std::string nodeQualifiedClassName(const eng::Node& node);
// The node's class name without its namespace ("Sprite", "MapLayer").
std::string nodeClassName(const eng::Node& node);
