/*
 * Resolves a font name to a full path first and keys the cache on that path. A name that leads to
 * another folder after the search paths change therefore gets its own entry, not the font found
 * earlier.
 */
#include "engine/FontCache.h"

#include "engine/FileUtils.h"

namespace eng {

FontCache& FontCache::getInstance() {
    static FontCache cache;
    return cache;
}

IntrusivePtr<TTFont> FontCache::ttf(const std::string& fontFile, int pixelSize) {
    std::string full = FileUtils::getInstance().fullPathForFilename(fontFile);
    // An unresolved name or a size of zero or less ends here, so neither reaches the maps.
    if (full.empty() || pixelSize <= 0) return nullptr;
    auto key = std::make_pair(full, pixelSize);
    auto it = ttf_.find(key);
    if (it != ttf_.end()) return it->second;
    auto font = TTFont::open(full, pixelSize);
    if (font) ttf_[key] = font;
    return font;
}

IntrusivePtr<BMFont> FontCache::bmfont(const std::string& fntFile) {
    std::string full = FileUtils::getInstance().fullPathForFilename(fntFile);
    if (full.empty()) return nullptr;
    auto it = bmfont_.find(full);
    if (it != bmfont_.end()) return it->second;
    auto font = BMFont::createWithFile(full);
    if (font) bmfont_[full] = font;
    return font;
}

void FontCache::purge() {
    ttf_.clear();
    bmfont_.clear();
}

}  // namespace eng
