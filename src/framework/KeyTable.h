#pragma once
// KeyTable: what the keyboard does, read once from "ini/keys.xml" so a
// player or a mod can rebind keys. One binding per element: an action and
// a key (the names of input scripts: "space", "p", "7", "f12", "escape"),
// with "ctrl+", "shift+" or "alt+" in front for a modifier held with it.
// An action may have several keys and a key several actions (the screen
// decides which applies); "none" unbinds an action.
//
//   <keys>
//     <key action="wave" key="space"/>
//     <key action="pause" key="p"/>
//     <key action="pause" key="escape"/>
//     <key action="fullscreen" key="alt+enter"/>
//   </keys>
//
// Actions: "wave" (call the next wave early), "pause", "speed_normal",
// "speed_fast", "skillbox", "tower1" ... "tower9" (the build menu's towers
// in the order shown), "confirm", "target_mode" (the open tower menu's
// targeting button), "cancel_drop", "back" (the back key of
// the map and the dialogs), "fullscreen", "screenshot", "node_viewer".
// An action the file does not mention keeps its default keys, so a table
// that is missing, broken or from an older version still leaves every
// action reachable; elements without a known key are skipped.
#include <string>
#include <vector>

#include "engine/KeyCode.h"
#include "framework/Singlton.h"

namespace pugi {
class xml_node;
}
namespace eng {
class Event;
}

class KeyTable : public Singlton<KeyTable> {
    friend class Singlton<KeyTable>;

public:
    struct Binding {
        std::string action;
        eng::KeyCode key = eng::KeyCode::None;
        unsigned modifiers = eng::kModNone;
        bool operator==(const Binding&) const = default;
    };

    // Whether the key, pressed with exactly these modifiers, does action.
    bool is(const std::string& action, eng::KeyCode key, unsigned modifiers = eng::kModNone) const;
    // The N of the "towerN" action of the key (1 to 9), or 0.
    int towerIndex(eng::KeyCode key, unsigned modifiers = eng::kModNone) const;
    const std::vector<Binding>& bindings() const { return bindings_; }
    // The keys of an action as the player reads them ("P, Esc").
    std::string keysOf(const std::string& action) const;

    // One line per action for the screens that list the keys, in the
    // current language: "Space: call the next wave early". The towers share
    // one line ("1-9: ...") when each has its own digit.
    std::vector<std::string> describe() const;

    // The modifiers a key event was pressed with (none for other events).
    static unsigned modifiersOf(const eng::Event* event);

    // Replaces the bindings by the defaults and then the table's elements.
    void load(const pugi::xml_node& table);
    static const std::vector<Binding>& defaults();
    // "alt+enter" -> Enter with Alt; false for a name that is not a key.
    static bool parseKey(const std::string& text, eng::KeyCode& key, unsigned& modifiers);
    // "Alt+Enter", "Space", "F12", "7".
    static std::string keyText(eng::KeyCode key, unsigned modifiers);

private:
    KeyTable() = default;
    void onCreate() override;

    std::vector<Binding> bindings_;
};
