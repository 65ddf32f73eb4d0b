#pragma once
// BlendFunc: how a drawing is combined with what is already on screen.
// Textures hold straight (non-premultiplied) alpha, so NonPremultiplied is
// the usual mode; Premultiplied suits render textures, whose pixels come out
// premultiplied.
#include <cstdint>

namespace eng {

enum class BlendFunc : uint8_t {
    Disable,           // source replaces destination
    Additive,          // dst + src * srcAlpha
    Premultiplied,     // src + dst * (1 - srcAlpha)
    NonPremultiplied,  // src * srcAlpha + dst * (1 - srcAlpha)
};

}  // namespace eng
