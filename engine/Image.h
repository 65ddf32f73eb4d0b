#pragma once
// Image: decoding of PNG and JPEG bytes into straight RGBA8 pixels, and
// encoding back to PNG. Works without a window and on any thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // row-major from the top row

    // False (and an empty image) when the bytes are no image we can read.
    bool decode(std::string_view bytes);
};

}  // namespace eng
