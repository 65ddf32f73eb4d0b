/*
 * Holds the list of key bindings and answers which action a key press means. Creation fills the
 * list from the XML table or, without one, from the defaults; the queries then scan it in order,
 * matching key, modifiers and action name. Bindings keep their order, which is also the order in
 * which keys are shown to the player. The display methods build on keysOf(), so a changed table
 * shows up in the help lines without further work.
 */
#include "framework/KeyTable.h"

#include <algorithm>
#include <cctype>
#include <pugixml.hpp>

#include "documents/DocumentExists.h"
#include "engine/Event.h"
#include "framework/Language.h"
#include "framework/xmlLoader.h"

namespace {

using eng::KeyCode;

const char* const kTableFile = "ini/keys.xml";

// The order of the lines of describe(); the towers are one line.
const char* const kShownActions[] = {"wave",   "pause",       "speed_normal", "speed_fast",
                                     "skillbox", "tower",     "confirm",      "target_mode", "cancel_drop",
                                     "back",   "fullscreen",  "screenshot",   "node_viewer"};

std::string towerAction(int n) { return "tower" + std::to_string(n); }

// The cast matters: tolower() is undefined for negative values, which a plain char can hold for
// non-ASCII bytes.
std::string lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// Built once, on the first call. The order within an action shows in keysOf(): P stands before
// Escape, so "pause" reads "P, Esc".
const std::vector<KeyTable::Binding>& KeyTable::defaults() {
    static const std::vector<Binding> table = [] {
        std::vector<Binding> d = {
            {"wave", KeyCode::Space, eng::kModNone},
            {"pause", KeyCode::P, eng::kModNone},
            {"pause", KeyCode::Escape, eng::kModNone},
            {"speed_normal", KeyCode::Digit1, eng::kModNone},
            {"speed_fast", KeyCode::Digit2, eng::kModNone},
            {"skillbox", KeyCode::B, eng::kModNone},
            {"confirm", KeyCode::Enter, eng::kModNone},
            {"target_mode", KeyCode::T, eng::kModNone},
            {"cancel_drop", KeyCode::Escape, eng::kModNone},
            {"back", KeyCode::Escape, eng::kModNone},
            {"fullscreen", KeyCode::F11, eng::kModNone},
            {"fullscreen", KeyCode::Enter, eng::kModAlt},
            {"screenshot", KeyCode::F12, eng::kModNone},
            {"node_viewer", KeyCode::F3, eng::kModNone},
        };
        // Relies on the digit key codes being consecutive: n = 3 gives Digit3 for "tower3". Digit1
        // and Digit2 also carry the speed actions, so callers have to ask for the action that fits
        // their state.
        for (int n = 1; n <= 9; ++n) d.push_back({towerAction(n), KeyCode(int(KeyCode::Digit0) + n), eng::kModNone});
        return d;
    }();
    return table;
}

void KeyTable::onCreate() {
    // Without the table (a data tree from before it, a test fixture) the
    // defaults hold; there is nothing to report.
    DocPtr doc = isDocExist(kTableFile) ? xmlLoader::getDoc(kTableFile) : nullptr;
    if (doc) load(doc->document_element());
    else bindings_ = defaults();
}

// A null event or one of another kind fails the cast and counts as no modifiers.
unsigned KeyTable::modifiersOf(const eng::Event* event) {
    const auto* keyboard = dynamic_cast<const eng::EventKeyboard*>(event);
    return keyboard ? keyboard->getModifiers() : eng::kModNone;
}

// Collects the valid bindings and the names of the actions mentioned, then rebuilds the list. A
// table holding just pause = "p" drops both default pause keys and leaves P alone, while Escape
// still serves "back" and "cancel_drop".
void KeyTable::load(const pugi::xml_node& table) {
    std::vector<Binding> read;
    std::vector<std::string> mentioned;
    for (pugi::xml_node element : table.children()) {
        if (element.type() != pugi::node_element) continue;
        const std::string action = element.attribute("action").as_string();
        const std::string key = lower(element.attribute("key").as_string());
        if (action.empty()) continue;
        Binding binding{action, KeyCode::None, eng::kModNone};
        // Marks the action as mentioned without adding a key, which removes its defaults. Other
        // elements for the same action still add theirs.
        if (key == "none") {
            mentioned.push_back(action);
            continue;
        }
        // An unreadable key does not count as a mention, so a typing error leaves the defaults in
        // place unless another element names the action.
        if (!parseKey(key, binding.key, binding.modifiers)) continue;
        mentioned.push_back(action);
        // A repeated binding would make keysOf() list the same key twice.
        if (std::find(read.begin(), read.end(), binding) == read.end()) read.push_back(binding);
    }
    bindings_.clear();
    for (const Binding& d : defaults())
        if (std::find(mentioned.begin(), mentioned.end(), d.action) == mentioned.end()) bindings_.push_back(d);
    bindings_.insert(bindings_.end(), read.begin(), read.end());
}

// Strips modifiers from the left until a key name remains: "ctrl+shift+f5" loses "ctrl", then
// "shift", and looks up "f5"; "ctrl++" leaves "+". The outputs are meaningful only when it returns
// true, since an unknown modifier returns early with the earlier ones already set.
bool KeyTable::parseKey(const std::string& text, KeyCode& key, unsigned& modifiers) {
    modifiers = eng::kModNone;
    std::string rest = lower(text);
    while (true) {
        const size_t plus = rest.find('+');
        // "plus" and a lone "+" are the plus key itself.
        if (plus == std::string::npos || plus == 0 || plus + 1 >= rest.size()) break;
        const std::string modifier = rest.substr(0, plus);
        if (modifier == "ctrl") modifiers |= eng::kModCtrl;
        else if (modifier == "shift") modifiers |= eng::kModShift;
        else if (modifier == "alt") modifiers |= eng::kModAlt;
        else return false;
        rest = rest.substr(plus + 1);
    }
    key = rest == "+" ? KeyCode::Plus : eng::keyCodeFromName(rest);
    return key != KeyCode::None;
}

// Modifiers come out in a fixed order, so "alt+ctrl+x" in the table is shown as "Ctrl+Alt+X".
std::string KeyTable::keyText(KeyCode key, unsigned modifiers) {
    std::string text;
    if (modifiers & eng::kModCtrl) text += "Ctrl+";
    if (modifiers & eng::kModShift) text += "Shift+";
    if (modifiers & eng::kModAlt) text += "Alt+";
    std::string name(eng::keyCodeName(key));
    if (key == KeyCode::Escape) name = "Esc";
    else if (key == KeyCode::PageUp) name = "PageUp";
    else if (key == KeyCode::PageDown) name = "PageDown";
    else if (!name.empty()) name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    return text + name;
}

// Modifiers must match exactly: with the defaults, Alt+Enter is "fullscreen" but not "confirm".
bool KeyTable::is(const std::string& action, KeyCode key, unsigned modifiers) const {
    if (key == KeyCode::None) return false;
    for (const Binding& b : bindings_)
        if (b.key == key && b.modifiers == modifiers && b.action == action) return true;
    return false;
}

// When a key is bound to several towers, the lowest number wins.
int KeyTable::towerIndex(KeyCode key, unsigned modifiers) const {
    for (int n = 1; n <= 9; ++n)
        if (is(towerAction(n), key, modifiers)) return n;
    return 0;
}

std::string KeyTable::keysOf(const std::string& action) const {
    std::string text;
    for (const Binding& b : bindings_)
        if (b.action == action) text += (text.empty() ? "" : ", ") + keyText(b.key, b.modifiers);
    return text;
}

std::vector<std::string> KeyTable::describe() const {
    std::vector<std::string> lines;
    // Without a created Language the lines show the bare text key, such as "keys_wave".
    const Language* language = Language::isCreated() ? &Language::shared() : nullptr;
    auto say = [language](const std::string& key) { return language ? language->string(key) : key; };
    for (const std::string action : kShownActions) {
        std::string keys;
        if (action == "tower") {
            // Holds only while each tower has its digit and nothing else. If tower3 has "3, F3",
            // the comparison fails and the keys of all towers are listed one after another.
            bool ownDigits = true;
            for (int n = 1; n <= 9; ++n)
                ownDigits = ownDigits && keysOf(towerAction(n)) == keyText(KeyCode(int(KeyCode::Digit0) + n), 0);
            if (ownDigits) {
                keys = "1-9";
            } else {
                for (int n = 1; n <= 9; ++n) {
                    const std::string k = keysOf(towerAction(n));
                    if (!k.empty()) keys += (keys.empty() ? "" : ", ") + k;
                }
            }
        } else {
            keys = keysOf(action);
        }
        // An action without keys gets no line.
        if (!keys.empty()) lines.push_back(keys + ": " + say("keys_" + action));
    }
    return lines;
}
