#pragma once
// ScreenAnchor: keeps layout values that were written relative to the design
// size ("right:-80x1000", "frame:1x1:max") relative after the size changes.
//
// A relative point is linear in the design size (ScreenPoint), so a node
// placed from one moves, on a resize, by the difference between the point at
// the old and at the new size: whatever actions or code moved it since is
// kept. A size grows by its difference the same way. Values that replace
// rather than add (a stretch, a clipping rectangle) are applied again at the
// new size. The kept values are the node's own screen followers
// (eng::Node::setScreenFollower), so a removed node drops out with them.
//
//   screenAnchor::place(*button, strToScreenPoint("right:-80x1000"));
//   // 1920 -> 2520 wide: the button moves 600 points to the right.
#include <functional>
#include <string>

#include "engine/Node.h"
#include "framework/ValueSyntax.h"

namespace screenAnchor {

// Sets the node's position to the point at the current design size; a
// relative point is kept for resizes, a plain one drops a kept point.
void place(eng::Node& node, const ScreenPoint& point);
// Keeps the point for resizes without moving the node now: for a node that
// code placed at that point itself, or that flies there.
void keep(eng::Node& node, const ScreenPoint& point);
// The same for the content size.
void resize(eng::Node& node, const ScreenPoint& size);
// Runs apply now and, when the value is relative, again after every resize
// (under key, replacing what the key kept before).
void reapply(eng::Node& node, const std::string& key, bool relative, const std::function<void(eng::Node&)>& apply);

}  // namespace screenAnchor
