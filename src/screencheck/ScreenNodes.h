#pragma once
// ScreenNodes: the nodes of a stop a player can see, walked once for all
// checks, each with its box on the screen and the view it shows in.
//
// A node is shown when it and every parent up to the stop's root are
// visible and none of them is fully transparent (a parent's opacity counts
// when it cascades). Its box is its content rectangle in design points, as
// drawn (scaled, rotated, moved with its parents); a label's box is the
// ink of its laid-out lines, so a label with a large fixed box and a short
// text is measured by its text.
//
// The view is the part of the screen the node can show in: the screen,
// cut by every clipping parent (a clipping node, a clipped scroll menu).
// Nodes inside a scroller (the campaign map, the battle field) are
// "scrolled": the view moves over them, so they may lie anywhere; not so a
// tutorial pinned to the field, which is meant to be read in the view the
// player has.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Geometry.h"
#include "screencheck/ScreenStop.h"

namespace eng {
class Label;
class Node;
}

class ScreenNodes {
public:
    struct Shown {
        const eng::Node* node = nullptr;
        eng::Rect box;
        eng::Rect view;
        bool clipped = false;   // some parent clips it
        bool scrolled = false;  // some parent is a scroller
    };

    explicit ScreenNodes(const ScreenStop& stop);

    // In drawing order: what comes later is drawn over what came before.
    const std::vector<Shown>& shown() const { return shown_; }
    const ScreenStop& stop() const { return stop_; }
    // The shown entry of a node, or null when it is not shown.
    const Shown* find(const eng::Node* node) const;
    // "/root/panel/subtitle": names from the stop's root down; a node
    // without a name is named by its class.
    std::string path(const eng::Node* node) const;

    // The content rectangle of a node in design points.
    static eng::Rect worldBox(const eng::Node& node);
    // The ink of a label's lines in design points; empty for no text.
    static eng::Rect textBox(const eng::Label& label);
    // "612x40"
    static std::string sizeText(const eng::Rect& box);

private:
    void walk(const eng::Node& node, eng::Rect view, bool clipped, bool scrolled, int depth);

    const ScreenStop& stop_;
    std::vector<Shown> shown_;
    std::unordered_map<const eng::Node*, size_t> index_;  // node -> its entry in shown_
};
