#pragma once
// ScreenCheck: one kind of fault a player can meet on a screen (a text out
// of its box, two texts over each other, a button under another frame, a
// node off the screen, a missing picture, a raw text key). Each looks at the shown nodes of a stop and
// adds what it finds; allScreenChecks() lists every kind, in report order.
#include <memory>
#include <vector>

#include "screencheck/ScreenNodes.h"
#include "screencheck/ScreenStop.h"

class ScreenCheck {
public:
    virtual ~ScreenCheck() = default;
    virtual void check(const ScreenNodes& nodes, std::vector<ScreenFinding>& findings) const = 0;

    // Slack in design points: boxes that touch or cross by less than this
    // are taken to fit (rounding, outlines).
    static constexpr float kSlack = 2;
};

std::vector<std::unique_ptr<ScreenCheck>> allScreenChecks();
// Every check over one stop.
std::vector<ScreenFinding> checkScreen(const ScreenStop& stop);
