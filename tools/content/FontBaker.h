#pragma once
// FontBaker: renders the glyphs of a TrueType font at one pixel size into a
// single page picture and writes the matching BMFont text file (the format
// the engine's bitmap labels read). Glyphs are white, so labels tint them;
// with an outline each glyph gets a dark rim under its white face.
//
//   info face="DejaVu Sans" size=24 bold=0 italic=0 unicode=1 outline=0
//   common lineHeight=28 base=22 scaleW=256 scaleH=256 pages=1 packed=0
//   page id=0 file="main_24.png"
//   chars count=2
//   char id=65 x=2 y=2 width=15 height=17 xoffset=0 yoffset=5 xadvance=16 page=0 chnl=15
//   char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=8 page=0 chnl=15
//   kernings count=1
//   kerning first=65 second=86 amount=-1
#include <string>

#include "content/GlyphSet.h"
#include "content/Image.h"

namespace content {

struct FontBakeOptions {
    std::string ttfPath;
    int pixelSize = 24;
    int outline = 0;               // rim width in pixels, 0 for none
    std::string pageFile;          // page picture's name as the .fnt names it
    int padding = 2;
    int maxSide = 2048;
};

struct BakedFont {
    std::string fnt;               // the BMFont text
    Image page;
    int glyphCount = 0;
    std::string missing;           // UTF-8 of requested characters the font lacks
};

// False (with a message in error) when the font cannot be opened or the
// glyphs do not fit one page.
bool bakeFont(const FontBakeOptions& options, const GlyphSet& glyphs, BakedFont& out, std::string& error);

}  // namespace content
