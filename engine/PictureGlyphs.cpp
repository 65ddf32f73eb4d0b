/*
 * Keeps a table from characters to picture files and supplies layout numbers and resized pixels
 * for them. Registering a character only records the file name; place() and scaled() both go
 * through load(), which decodes the file on first need and keeps the source. Resized copies are
 * cached per height inside the entry, so replacing or erasing an entry discards them too.
 */
#include "engine/PictureGlyphs.h"

#include <algorithm>
#include <cmath>

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"

namespace eng {

namespace {

// Area-averaged resampling with alpha-weighted colours, so the picture's
// transparent surroundings do not darken its rim.
PictureGlyphs::Scaled resample(const PictureGlyphs::Scaled& src, int width, int height) {
    PictureGlyphs::Scaled out;
    out.width = width;
    out.height = height;
    out.rgba.assign(size_t(width) * size_t(height) * 4, 0);
    const float fx = float(src.width) / float(width), fy = float(src.height) / float(height);
    for (int y = 0; y < height; ++y) {
        // Each target pixel averages whole source pixels, without fractional weights. Shrinking 5
        // rows to 2 gives fy 2.5, so row 1 reads source rows 2 to 4. When enlarging, the y0 + 1
        // minimum still leaves one row to read.
        const int y0 = int(std::floor(float(y) * fy));
        const int y1 = std::max(y0 + 1, std::min(src.height, int(std::ceil(float(y + 1) * fy))));
        for (int x = 0; x < width; ++x) {
            const int x0 = int(std::floor(float(x) * fx));
            const int x1 = std::max(x0 + 1, std::min(src.width, int(std::ceil(float(x + 1) * fx))));
            float r = 0, g = 0, b = 0, a = 0;
            int count = 0;
            for (int sy = y0; sy < y1 && sy < src.height; ++sy) {
                for (int sx = x0; sx < x1 && sx < src.width; ++sx) {
                    const uint8_t* p = src.rgba.data() + (size_t(sy) * size_t(src.width) + size_t(sx)) * 4;
                    const float pa = p[3] / 255.0f;
                    r += p[0] * pa;
                    g += p[1] * pa;
                    b += p[2] * pa;
                    a += pa;
                    ++count;
                }
            }
            // A fully transparent block keeps the zeros from assign(), which also avoids dividing
            // by a zero alpha sum.
            if (count == 0 || a <= 0) continue;
            uint8_t* d = out.rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
            d[0] = uint8_t(std::clamp(r / a + 0.5f, 0.0f, 255.0f));
            d[1] = uint8_t(std::clamp(g / a + 0.5f, 0.0f, 255.0f));
            d[2] = uint8_t(std::clamp(b / a + 0.5f, 0.0f, 255.0f));
            d[3] = uint8_t(std::clamp(a / float(count) * 255.0f + 0.5f, 0.0f, 255.0f));
        }
    }
    return out;
}

}  // namespace

void PictureGlyphs::set(char32_t cp, const std::string& file) {
    if (file.empty()) {
        entries_.erase(cp);
        return;
    }
    Entry entry;
    entry.file = file;
    // Overwriting the whole entry resets its loaded flag, so the next use reads the file again.
    // Pointers scaled() gave out for this character end here.
    entries_[cp] = std::move(entry);
}

PictureGlyphs::Entry* PictureGlyphs::load(char32_t cp) {
    auto it = entries_.find(cp);
    if (it == entries_.end()) return nullptr;
    Entry& entry = it->second;
    if (!entry.loaded) {
        // Set before decoding, so a failed file is neither retried nor logged again; its source
        // stays 0 by 0 and the return below yields null each time.
        entry.loaded = true;
        Image image;
        if (image.decode(FileUtils::getInstance().getDataFromFile(entry.file))) {
            entry.source.width = image.width;
            entry.source.height = image.height;
            entry.source.rgba = std::move(image.rgba);
        } else {
            logf("picture glyph [%s] not loaded: its character shows nothing", entry.file.c_str());
        }
    }
    return entry.source.width > 0 && entry.source.height > 0 ? &entry : nullptr;
}

PictureGlyphs::Placement PictureGlyphs::place(char32_t cp, float baseline) {
    Placement placement;
    Entry* entry = load(cp);
    if (!entry || baseline <= 0) return placement;
    // With baseline 20 and a square picture, height and width are 21, room is 2, top is 0 and
    // advance is 25.
    placement.height = std::max(1, int(std::lround(baseline * kHeightOfBaseline)));
    const float h = float(placement.height);
    const float width = std::round(h * float(entry->source.width) / float(entry->source.height));
    const float room = std::round(h * kSideRoom);
    placement.left = room;
    // Round shapes look level with the digits when they reach a little
    // below the baseline.
    placement.top = std::max(0.0f, std::round(baseline - h * 0.95f));
    placement.advance = width + 2 * room;
    return placement;
}

const PictureGlyphs::Scaled* PictureGlyphs::scaled(char32_t cp, int height) {
    Entry* entry = load(cp);
    if (!entry || height <= 0) return nullptr;
    auto it = entry->sizes.find(height);
    if (it != entry->sizes.end()) return &it->second;
    const int width =
        std::max(1, int(std::lround(float(height) * float(entry->source.width) / float(entry->source.height))));
    // Map elements do not move when others are added, so the returned pointer survives further
    // heights, until set() or clear() drops the entry.
    return &entry->sizes.emplace(height, resample(entry->source, width, height)).first->second;
}

}  // namespace eng
