// palisade-fontbake: bakes a bitmap font (BMFont text + one PNG page) from a
// TrueType font at one pixel size. The glyph set is printable ASCII plus
// every character of the given text files (the language tables); a
// character the font lacks is an error, so no text shows empty boxes.
//
//   palisade-fontbake FONT.ttf SIZE OUT.fnt OUT.png [--outline N] [--text FILE]...
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "content/FontBaker.h"

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: palisade-fontbake FONT.ttf SIZE OUT.fnt OUT.png [--outline N] [--text FILE]...\n");
        return 2;
    }
    content::FontBakeOptions options;
    options.ttfPath = argv[1];
    options.pixelSize = std::atoi(argv[2]);
    const std::string fntPath = argv[3], pngPath = argv[4];
    options.pageFile = pngPath.substr(pngPath.find_last_of('/') + 1);
    content::GlyphSet glyphs;
    for (int i = 5; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--outline" && i + 1 < argc) {
            options.outline = std::atoi(argv[++i]);
        } else if (arg == "--text" && i + 1 < argc) {
            if (!glyphs.addFile(argv[++i])) {
                std::fprintf(stderr, "palisade-fontbake: cannot read text file [%s]\n", argv[i]);
                return 1;
            }
        } else {
            std::fprintf(stderr, "palisade-fontbake: unknown argument [%s]\n", arg.c_str());
            return 2;
        }
    }
    if (options.pixelSize <= 0) {
        std::fprintf(stderr, "palisade-fontbake: bad size [%s]\n", argv[2]);
        return 2;
    }
    content::BakedFont baked;
    std::string error;
    if (!content::bakeFont(options, glyphs, baked, error)) {
        std::fprintf(stderr, "palisade-fontbake: %s\n", error.c_str());
        return 1;
    }
    if (!baked.missing.empty()) {
        std::fprintf(stderr, "palisade-fontbake: %s lacks the characters [%s]\n", options.ttfPath.c_str(),
                     baked.missing.c_str());
        return 1;
    }
    if (!baked.page.savePng(pngPath)) {
        std::fprintf(stderr, "palisade-fontbake: cannot write [%s]\n", pngPath.c_str());
        return 1;
    }
    std::ofstream out(fntPath, std::ios::binary);
    out << baked.fnt;
    return out ? 0 : 1;
}
