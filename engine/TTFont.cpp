/*
 * Opens a font face through SDL_ttf, measures single glyphs for the layout code and draws finished
 * lines into a canvas. The object owns the face from open() to its destructor, and glyph advances
 * are remembered as they are asked for.
 */
#include "engine/TTFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "engine/TextCanvas.h"
#include "engine/Utf8.h"

namespace eng {

IntrusivePtr<TTFont> TTFont::open(const std::string& path, int pixelSize) {
    if (path.empty() || pixelSize <= 0) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    TTF_Font* face = TTF_OpenFont(path.c_str(), pixelSize);
    if (!face) return nullptr;
    IntrusivePtr<TTFont> font(new TTFont());
    font->font_ = face;
    font->size_ = pixelSize;
    font->lineHeight_ = float(TTF_FontHeight(face));
    font->ascent_ = float(TTF_FontAscent(face));
    return font;
}

TTFont::~TTFont() {
    // Once SDL_ttf has been shut down the face must not be closed, so it is left alone.
    if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
}

float TTFont::advance(char32_t cp) const {
    auto it = advances_.find(cp);
    if (it != advances_.end()) return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    // A glyph that cannot be measured counts as 0 wide, and that answer is remembered too.
    float value = TTF_GlyphMetrics32(font_, Uint32(cp), &minx, &maxx, &miny, &maxy, &adv) == 0 ? float(adv) : 0;
    advances_.emplace(cp, value);
    return value;
}

float TTFont::kerning(char32_t left, char32_t right) const {
    return float(TTF_GetFontKerningSizeGlyphs32(font_, Uint32(left), Uint32(right)));
}

void TTFont::render(const TextLayoutResult& layout, Color4B color, TextCanvas& canvas) const {
    // Text is drawn white because blend() multiplies by the tint, so white pixels take on exactly
    // the label's colour.
    const SDL_Color white{255, 255, 255, 255};
    for (const LaidLine& line : layout.lines) {
        if (line.text.empty()) continue;
        std::string utf8 = utf32ToUtf8(line.text);
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font_, utf8.c_str(), white);
        if (!rendered) continue;
        // RGBA32 means the bytes lie in R, G, B, A order on any platform, as the canvas expects.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!rgba) continue;
        if (SDL_LockSurface(rgba) == 0) {
            // Line positions are rounded to whole pixels, so x 10.6 draws at 11.
            canvas.blend(int(std::lround(line.x)), int(std::lround(line.y)), static_cast<const uint8_t*>(rgba->pixels),
                         rgba->w, rgba->h, rgba->pitch, color);
            SDL_UnlockSurface(rgba);
        }
        SDL_FreeSurface(rgba);
    }
}

}  // namespace eng
