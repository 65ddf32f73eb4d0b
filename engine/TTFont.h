#pragma once
// TTFont: a TrueType face opened at one pixel size through SDL_ttf. It
// needs no window or video device, so labels measure and draw headless.
#include <string>
#include <unordered_map>

#include "engine/Font.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class TTFont : public Font {
public:
    // Opens the file at that size; null when it is missing or not a font.
    static IntrusivePtr<TTFont> open(const std::string& path, int pixelSize);
    ~TTFont() override;

    float advance(char32_t cp) const override;
    float kerning(char32_t left, char32_t right) const override;
    float lineHeight() const override { return lineHeight_; }
    float baseline() const override { return ascent_; }
    void render(const TextLayoutResult& layout, Color4B color, TextCanvas& canvas) const override;

    int pixelSize() const { return size_; }

private:
    TTFont() = default;

    TTF_Font* font_ = nullptr;
    int size_ = 0;
    float lineHeight_ = 0;
    float ascent_ = 0;
    mutable std::unordered_map<char32_t, float> advances_;
};

}  // namespace eng
