/*
 * Translates between key names and KeyCode values in both directions. Letters and digits are
 * handled by arithmetic on the enum values, while other keys are found by a linear search of a
 * shared name table. The aliases are consulted last, and only when reading a name, so each key is
 * written in one spelling.
 */
#include "engine/KeyCode.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace eng {

namespace {

struct NamedKey {
    std::string_view name;
    KeyCode code;
};

// Names must be lower case here, because keyCodeFromName() lowers its input before comparing.
constexpr std::array kNamedKeys{
    NamedKey{"escape", KeyCode::Escape},     NamedKey{"space", KeyCode::Space},
    NamedKey{"enter", KeyCode::Enter},       NamedKey{"backspace", KeyCode::Backspace},
    NamedKey{"tab", KeyCode::Tab},           NamedKey{"shift", KeyCode::Shift},
    NamedKey{"ctrl", KeyCode::Ctrl},         NamedKey{"alt", KeyCode::Alt},
    NamedKey{"plus", KeyCode::Plus},         NamedKey{"minus", KeyCode::Minus},
    NamedKey{"left", KeyCode::Left},         NamedKey{"right", KeyCode::Right},
    NamedKey{"up", KeyCode::Up},             NamedKey{"down", KeyCode::Down},
    NamedKey{"home", KeyCode::Home},         NamedKey{"end", KeyCode::End},
    NamedKey{"pageup", KeyCode::PageUp},     NamedKey{"pagedown", KeyCode::PageDown},
    NamedKey{"delete", KeyCode::Delete},
    NamedKey{"f1", KeyCode::F1},   NamedKey{"f2", KeyCode::F2},   NamedKey{"f3", KeyCode::F3},
    NamedKey{"f4", KeyCode::F4},   NamedKey{"f5", KeyCode::F5},   NamedKey{"f6", KeyCode::F6},
    NamedKey{"f7", KeyCode::F7},   NamedKey{"f8", KeyCode::F8},   NamedKey{"f9", KeyCode::F9},
    NamedKey{"f10", KeyCode::F10}, NamedKey{"f11", KeyCode::F11}, NamedKey{"f12", KeyCode::F12},
};

// Other spellings accepted when reading; never produced.
constexpr std::array kAliases{
    NamedKey{"back", KeyCode::Back},
    NamedKey{"esc", KeyCode::Escape},
    NamedKey{"return", KeyCode::Enter},
};

// Indexed by the distance from KeyCode::A, so the order must match the enum.
constexpr std::string_view kLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                         "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
constexpr std::string_view kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

}  // namespace

KeyCode keyCodeFromName(std::string_view name) {
    std::string lower(name);
    // The cast matters: std::tolower() is undefined for negative char values other than EOF, which
    // non-ASCII bytes can be.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower.size() == 1) {
        char c = lower[0];
        // Relies on A to Z being consecutive in the enum: "C" is lowered to 'c', 'c' - 'a' is 2,
        // and A + 2 is KeyCode::C.
        if (c >= 'a' && c <= 'z') return KeyCode(int(KeyCode::A) + (c - 'a'));
        if (c >= '0' && c <= '9') return KeyCode(int(KeyCode::Digit0) + (c - '0'));
    }
    for (const auto& k : kNamedKeys)
        if (k.name == lower) return k.code;
    for (const auto& k : kAliases)
        if (k.name == lower) return k.code;
    return KeyCode::None;
}

std::string_view keyCodeName(KeyCode code) {
    int c = int(code);
    if (c >= int(KeyCode::A) && c <= int(KeyCode::Z)) return kLetters[c - int(KeyCode::A)];
    if (c >= int(KeyCode::Digit0) && c <= int(KeyCode::Digit9)) return kDigits[c - int(KeyCode::Digit0)];
    // Back has the same value as Escape, so it comes out as "escape". None is not in the table and
    // falls through to "none".
    for (const auto& k : kNamedKeys)
        if (k.code == code) return k.name;
    return "none";
}

}  // namespace eng
