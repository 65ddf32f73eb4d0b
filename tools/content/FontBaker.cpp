/*
 * Renders each requested character with SDL_ttf, trims it to its visible pixels, packs the
 * pictures into one page and describes them as BMFont text. Rendering finishes before packing
 * because the packer is given all sizes at once, and the text comes last because it quotes the
 * packed positions. The glyph list, the size list and the returned places share one index, so none
 * of them may be reordered on its own. One font handle supplies metrics and white faces; a second
 * one, opened only for outlines, supplies the rims.
 */
#include "content/FontBaker.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "content/RectPacker.h"

namespace content {

namespace {

// The offsets lead from the pen position and line top to the trimmed picture. A glyph with nothing
// visible keeps an empty picture but still has its advance; place is filled in after packing.
struct Glyph {
    char32_t cp = 0;
    Image picture;       // trimmed
    int xoffset = 0, yoffset = 0, xadvance = 0;
    PixelRect place;
};

// Null or a failed conversion gives an empty image. The caller still owns the surface passed in;
// only the converted copy is freed here.
Image fromSurface(SDL_Surface* surface) {
    Image out;
    if (!surface) return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return out;
    out = Image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, which SDL may pad beyond width * 4, so one copy of the whole
        // block could skew the picture.
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch;
        std::copy_n(row, size_t(rgba->w) * 4, out.pixel(0, y));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

// Source-over compositing of straight-alpha pixels.
void drawOver(Image& dst, const Image& src, int ox, int oy) {
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            int dx = x + ox, dy = y + oy;
            if (dx < 0 || dy < 0 || dx >= dst.width() || dy >= dst.height()) continue;
            const uint8_t* s = src.pixel(x, y);
            uint8_t* d = dst.pixel(dx, dy);
            float sa = s[3] / 255.0f, da = d[3] / 255.0f;
            // Colours are weighted by coverage and divided by the resulting alpha. White at alpha
            // 128 over an opaque 59 gives 128 + 29.4, stored as 157.
            float oa = sa + da * (1 - sa);
            // Both pixels are fully transparent, and the division below would be by zero.
            if (oa <= 0) continue;
            for (int c = 0; c < 3; ++c) d[c] = uint8_t((s[c] * sa + d[c] * da * (1 - sa)) / oa + 0.5f);
            d[3] = uint8_t(oa * 255 + 0.5f);
        }
    }
}

// Closes the font on every way out of bakeFont, including the early error returns.
struct FontHandle {
    TTF_Font* font = nullptr;
    ~FontHandle() { if (font) TTF_CloseFont(font); }
};

}  // namespace

bool bakeFont(const FontBakeOptions& options, const GlyphSet& glyphs, BakedFont& out, std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("cannot start the font renderer: ") + TTF_GetError();
        return false;
    }
    FontHandle face, rim;
    face.font = TTF_OpenFont(options.ttfPath.c_str(), options.pixelSize);
    if (!face.font) {
        error = "cannot open font " + options.ttfPath;
        return false;
    }
    // The outline is a setting of the font handle, so a separate handle keeps it away from the
    // metrics and the white faces.
    if (options.outline > 0) {
        rim.font = TTF_OpenFont(options.ttfPath.c_str(), options.pixelSize);
        if (!rim.font) {
            error = "cannot open font " + options.ttfPath;
            return false;
        }
        TTF_SetFontOutline(rim.font, options.outline);
    }
    TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);

    const SDL_Color white{255, 255, 255, 255};
    const SDL_Color dark{59, 42, 31, 255};  // the palette's text brown
    const int o = options.outline;

    std::vector<Glyph> baked;
    out.missing.clear();
    for (char32_t cp : glyphs.codePoints()) {
        // A character the font lacks is reported in missing and does not fail the bake.
        if (!TTF_GlyphIsProvided32(face.font, Uint32(cp))) {
            out.missing += encodeUtf8(cp);
            continue;
        }
        Glyph g;
        g.cp = cp;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        TTF_GlyphMetrics32(face.font, Uint32(cp), &minx, &maxx, &miny, &maxy, &advance);
        g.xadvance = advance;
        // A space needs no picture, only its advance.
        if (cp != U' ') {
            // The rendered box starts at the pen position and the line top.
            SDL_Surface* fillSurface = TTF_RenderGlyph32_Blended(face.font, Uint32(cp), white);
            Image fill = fromSurface(fillSurface);
            if (fillSurface) SDL_FreeSurface(fillSurface);
            Image full = fill;
            if (o > 0 && !fill.empty()) {
                SDL_Surface* rimSurface = TTF_RenderGlyph32_Blended(rim.font, Uint32(cp), dark);
                Image outline = fromSurface(rimSurface);
                if (rimSurface) SDL_FreeSurface(rimSurface);
                // The canvas holds both layers: a face 10 wide with outline 2 needs at least 14.
                full = Image(std::max(outline.width(), fill.width() + 2 * o),
                             std::max(outline.height(), fill.height() + 2 * o));
                drawOver(full, outline, 0, 0);
                // Drawn second and shifted by the outline width, so the face covers the rim's
                // middle and the rim shows on all sides.
                drawOver(full, fill, o, o);
            }
            PixelRect kept = full.opaqueBounds();
            if (!kept.empty()) {
                g.picture = full.crop(kept);
                // Subtracting the outline puts the face where it would be without a rim: a rim
                // starting at column 0 with outline 2 gets -2.
                g.xoffset = kept.x - o;
                g.yoffset = kept.y - o;
            }
        }
        baked.push_back(std::move(g));
    }

    std::vector<PackSize> sizes;
    for (const Glyph& g : baked) sizes.push_back({g.picture.width(), g.picture.height()});
    int w = 0, h = 0;
    std::vector<PixelRect> places = RectPacker::packAll(sizes, options.padding, options.maxSide, true, w, h);
    if (places.size() != baked.size() || w == 0) {
        error = "the glyphs do not fit one page";
        return false;
    }
    out.page = Image(w, h);
    for (size_t i = 0; i < baked.size(); ++i) {
        baked[i].place = places[i];
        if (!baked[i].picture.empty()) out.page.blit(baked[i].picture, places[i].x, places[i].y);
    }

    const char* family = TTF_FontFaceFamilyName(face.font);
    const char* style = TTF_FontFaceStyleName(face.font);
    std::ostringstream fnt;
    // The style name is appended unless it is "Book", so a bold face reads "DejaVu Sans Bold".
    // Either name may be null.
    fnt << "info face=\"" << (family ? family : "font") << (style && std::string(style) != "Book" ? std::string(" ") + style : "")
        << "\" size=" << options.pixelSize << " bold=0 italic=0 unicode=1 outline=" << o << "\n";
    fnt << "common lineHeight=" << TTF_FontLineSkip(face.font) + 2 * o << " base=" << TTF_FontAscent(face.font) + o
        << " scaleW=" << w << " scaleH=" << h << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << options.pageFile << "\"\n";
    fnt << "chars count=" << baked.size() << "\n";
    for (const Glyph& g : baked) {
        // The cast makes the code point print as a number; C++20 char streams do not accept
        // char32_t.
        fnt << "char id=" << uint32_t(g.cp) << " x=" << g.place.x << " y=" << g.place.y << " width=" << g.place.w
            << " height=" << g.place.h << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset
            << " xadvance=" << g.xadvance << " page=0 chnl=15\n";
    }

    std::vector<std::string> kernings;
    if (TTF_GetFontKerning(face.font)) {
        // Order matters in kerning, so both (a, b) and (b, a) are asked: 95 glyphs make 9025
        // lookups. The lines are collected first because their count is written before them.
        for (const Glyph& a : baked) {
            for (const Glyph& b : baked) {
                int k = TTF_GetFontKerningSizeGlyphs32(face.font, Uint32(a.cp), Uint32(b.cp));
                if (k == 0) continue;
                std::ostringstream line;
                line << "kerning first=" << uint32_t(a.cp) << " second=" << uint32_t(b.cp) << " amount=" << k << "\n";
                kernings.push_back(line.str());
            }
        }
    }
    fnt << "kernings count=" << kernings.size() << "\n";
    for (const std::string& k : kernings) fnt << k;

    out.fnt = fnt.str();
    out.glyphCount = int(baked.size());
    return true;
}

}  // namespace content
