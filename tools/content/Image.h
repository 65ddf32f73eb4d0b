#pragma once
// Image: a straight (non-premultiplied) RGBA8 picture in memory, as the
// content tools read, cut, trim, pack and write it. PNG and JPEG files go
// through SDL2_image.
#include <cstdint>
#include <string>
#include <vector>

namespace content {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelRect&) const = default;
};

class Image {
public:
    Image() = default;
    Image(int width, int height);  // fully transparent

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    uint8_t* pixel(int x, int y) { return &rgba_[(size_t(y) * width_ + x) * 4]; }
    const uint8_t* pixel(int x, int y) const { return &rgba_[(size_t(y) * width_ + x) * 4]; }
    void setPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    const std::vector<uint8_t>& rgba() const { return rgba_; }

    // The smallest rectangle holding every pixel with alpha above 0; empty
    // when the whole picture is transparent.
    PixelRect opaqueBounds() const;
    Image crop(const PixelRect& r) const;
    // Copies src onto this image with its top left at (x, y), replacing
    // pixels (no blending); parts outside are dropped.
    void blit(const Image& src, int x, int y);

    // Empty image when the file is missing or no picture.
    static Image load(const std::string& path);
    bool savePng(const std::string& path) const;
    // Alpha is dropped: JPEG has none.
    bool saveJpg(const std::string& path, int quality) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rgba_;
};

}  // namespace content
