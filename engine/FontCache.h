#pragma once
// FontCache: fonts shared by every label, TrueType faces by file and size,
// bitmap fonts by file. Purging drops the cache; labels keep the fonts
// they hold, and new labels load fresh copies (after a language change, a
// font of the new language's folder is picked up). It also keeps the
// picture glyphs every label draws, whatever its font; purging keeps them.
#include <map>
#include <string>
#include <utility>

#include "engine/BMFont.h"
#include "engine/PictureGlyphs.h"
#include "engine/TTFont.h"

namespace eng {

class FontCache {
public:
    static FontCache& getInstance();

    // Null when the file is missing or is not a font; failures are not
    // remembered, so a file that appears later is found.
    IntrusivePtr<TTFont> ttf(const std::string& fontFile, int pixelSize);
    IntrusivePtr<BMFont> bmfont(const std::string& fntFile);
    void purge();
    PictureGlyphs& pictureGlyphs() { return pictureGlyphs_; }

private:
    FontCache() = default;

    std::map<std::pair<std::string, int>, IntrusivePtr<TTFont>> ttf_;
    std::map<std::string, IntrusivePtr<BMFont>> bmfont_;
    PictureGlyphs pictureGlyphs_;
};

}  // namespace eng
