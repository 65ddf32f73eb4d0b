#pragma once
// ScreenStop: one screen or dialog as the screen tour built it, handed to
// the checks: which screen it is, the layout file it is built from, the
// node the checks look at (the screen's scene, or the dialog's layer when
// a dialog is open: what lies under a dialog is checked at its own stop),
// the design size it was built for, and the pictures the code asked for
// while building it that do not exist (they leave no node behind).
//
// ScreenFinding: one fault, by node path from the stop's root:
//   /ShopGear/frame/title  text 612x40 wider than its box ribbon 540x80
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace eng {
class Node;
}

struct ScreenStop {
    std::string screen;  // "map", "battle build menu", ...
    std::string file;    // "ini/mapscene/layer.xml"
    const eng::Node* root = nullptr;
    eng::Size design;
    std::vector<std::string> missingPictures;
};

struct ScreenFinding {
    std::string path;
    std::string what;
};
