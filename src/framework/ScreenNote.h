#pragma once
// ScreenNote: a short line of text shown at the bottom of the screen for a
// few seconds, above every scene ("Screenshot saved: ..."). It lives on the
// director's overlay, so it never joins the scene tree and is not in the
// screenshot it reports. A new note replaces the one showing.
//
//   ScreenNote::show("Screenshot saved: screenshots/palisade-2024-05-01_12-00-00.png");
#include <string>

#include "engine/Node.h"

class ScreenNote : public eng::Node {
public:
    static constexpr float kShownSeconds = 2.5f;
    static constexpr float kFadeSeconds = 0.5f;

    // The note now showing, or null.
    static ScreenNote* current();
    static void show(const std::string& text, float seconds = kShownSeconds);

    const std::string& getText() const { return text_; }

private:
    bool build(const std::string& text);
    std::string text_;
};
