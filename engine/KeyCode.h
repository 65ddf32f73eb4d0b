#pragma once
// KeyCode: the keys the game reacts to. Escape doubles as the device's back
// key. Names are the lower-case words used by input scripts ("escape",
// "space", "f11", "left", "a", "7").
#include <string_view>

namespace eng {

enum class KeyCode {
    None,
    Escape,
    Back = Escape,
    Space,
    Enter,
    Backspace,
    Tab,
    Shift,
    Ctrl,
    Alt,
    Plus,
    Minus,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Delete,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
};

// Modifier keys held while another key is pressed, as bit flags.
enum KeyModifier : unsigned { kModNone = 0, kModShift = 1, kModCtrl = 2, kModAlt = 4 };

// The key for a name (case does not matter; "back" and "return" are accepted
// too); KeyCode::None for a name that is not a key.
KeyCode keyCodeFromName(std::string_view name);
// The script name of a key; "none" for KeyCode::None.
std::string_view keyCodeName(KeyCode code);

}  // namespace eng
