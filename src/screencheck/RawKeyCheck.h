#pragma once
// RawKeyCheck: a label that shows a text key or a macro instead of the text
// it stands for: its whole text is a key of the language tables, or looks
// like one (lower-case words joined by "_", as "achievement_hoarder"), or
// it still holds a "##macro##".
//   /RecordsLayer/list/item3/name  raw key "achievement_hoarder" shown
#include <string>

#include "screencheck/ScreenCheck.h"

class RawKeyCheck : public ScreenCheck {
public:
    void check(const ScreenNodes& nodes, std::vector<ScreenFinding>& findings) const override;
    // What is wrong with a shown text, or empty.
    static std::string problem(const std::string& text);
};
