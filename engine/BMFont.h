#pragma once
// BMFont: a bitmap font in the BMFont text format, glyph pictures cut
// from one or more page images.
//
// The file is read line by line; each line is a tag and key=value pairs,
// values optionally in double quotes. Tags used: info (face, size),
// common (lineHeight, base, pages), page (id, file: relative to the .fnt),
// char (id = code point, x y width height: the picture on the page,
// xoffset yoffset: where it sits from the pen and the line top, xadvance,
// page) and kerning (first, second, amount). Other tags and keys are
// ignored. Example, a font with "A" and "B" on one page:
//
//   info face="Tiny" size=8
//   common lineHeight=10 base=8 scaleW=16 scaleH=8 pages=1
//   page id=0 file="tiny.png"
//   chars count=2
//   char id=65 x=0 y=0 width=6 height=8 xoffset=0 yoffset=1 xadvance=7 page=0
//   char id=66 x=8 y=0 width=6 height=8 xoffset=0 yoffset=1 xadvance=7 page=0
//   kernings count=1
//   kerning first=65 second=66 amount=-1
//
// A file without a usable common line (lineHeight above 0) is not a font:
// the result is empty and draws nothing.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Font.h"
#include "engine/Texture2D.h"

namespace eng {

class BMFont : public Font {
public:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;
        int xoffset = 0, yoffset = 0, xadvance = 0;
        int page = 0;
    };

    // Parses the text of a .fnt file; page images are not loaded.
    static IntrusivePtr<BMFont> parse(std::string_view text);
    // Reads the file through the file utilities and loads its pages from
    // the file's folder. Null when the file is missing or is not a font.
    static IntrusivePtr<BMFont> createWithFile(const std::string& fntFile);

    bool isValid() const { return lineHeight_ > 0; }
    const std::string& face() const { return face_; }
    int size() const { return size_; }
    int base() const { return base_; }
    const std::vector<std::string>& pageFiles() const { return pageFiles_; }
    const Glyph* glyph(char32_t cp) const;
    size_t glyphCount() const { return glyphs_.size(); }
    // Textures of the pages, in page id order; an entry is null when its
    // image could not be loaded.
    const std::vector<IntrusivePtr<Texture2D>>& pages() const { return pages_; }

    float advance(char32_t cp) const override;
    float kerning(char32_t left, char32_t right) const override;
    float lineHeight() const override { return float(lineHeight_); }
    // The file's "base"; a font without one gets 4/5 of its line.
    float baseline() const override { return base_ > 0 ? float(base_) : 0.8f * float(lineHeight_); }
    void render(const TextLayoutResult& layout, Color4B color, TextCanvas& canvas) const override;

private:
    BMFont() = default;
    void loadPages(const std::string& folder);

    std::string face_;
    int size_ = 0, lineHeight_ = 0, base_ = 0;
    std::vector<std::string> pageFiles_;
    std::vector<IntrusivePtr<Texture2D>> pages_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, int> kernings_;
};

}  // namespace eng
