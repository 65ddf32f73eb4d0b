/*
 * Turns the text of a bitmap font description into lookup tables and draws laid-out text from
 * them. Parsing splits each line into a tag and string values, then converts the fields it needs
 * into glyphs, kerning pairs and page file names. Loading from a file adds the page textures after
 * a successful parse; a font that was only parsed can be measured but draws nothing. Rendering
 * takes its pen positions from a finished layout, so it does not apply advances or kerning again.
 */
#include "engine/BMFont.h"

#include <charconv>
#include <cmath>
#include <map>

#include "engine/FileUtils.h"
#include "engine/TextCanvas.h"
#include "engine/TextureCache.h"

namespace eng {

namespace {

// One line of the file: its tag and its key=value pairs.
struct Entry {
    std::string tag;
    // The transparent std::less<> lets find take a string_view without building a std::string for
    // each lookup.
    std::map<std::string, std::string, std::less<>> values;

    bool has(std::string_view key) const { return values.find(key) != values.end(); }
    // The integer under `key`, or `fallback` when it is absent or not a number.
    int integer(std::string_view key, int fallback = 0) const {
        auto it = values.find(key);
        if (it == values.end()) return fallback;
        int v = 0;
        const std::string& s = it->second;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole value must be a number that fits an int: "12px", an empty value or an overflow
        // gives the fallback, not a partial result.
        return ec == std::errc() && end == s.data() + s.size() ? v : fallback;
    }
    std::string text(std::string_view key) const {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
};

// The carriage return counts as blank so that files with CRLF line ends do not leave it on the
// last value.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

Entry parseLine(std::string_view line) {
    Entry e;
    size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    e.tag = std::string(line.substr(start, i - start));
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && !isBlank(line[i])) ++i;
        std::string key(line.substr(keyStart, i - keyStart));
        // i stands on a blank or at the end here, so the next round moves on and the loop cannot
        // stall.
        if (i >= line.size() || line[i] != '=') continue;  // a bare word: skipped
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            size_t close = line.find('"', i + 1);
            // An unclosed quote takes the rest of the line; i then ends one past the size, which
            // stops the loop.
            if (close == std::string_view::npos) close = line.size();
            value = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            size_t valueStart = i;
            while (i < line.size() && !isBlank(line[i])) ++i;
            value = std::string(line.substr(valueStart, i - valueStart));
        }
        if (!key.empty()) e.values[key] = value;
    }
    return e;
}

// The left character fills the high 32 bits, so the order matters: 65 then 66 and 66 then 65 are
// separate keys.
uint64_t pairKey(char32_t a, char32_t b) { return (uint64_t(a) << 32) | uint64_t(b); }

}  // namespace

IntrusivePtr<BMFont> BMFont::parse(std::string_view text) {
    IntrusivePtr<BMFont> font(new BMFont());
    bool sawCommon = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        Entry e = parseLine(text.substr(pos, nl - pos));
        pos = nl + 1;
        if (e.tag == "info") {
            font->face_ = e.text("face");
            font->size_ = std::abs(e.integer("size"));
        } else if (e.tag == "common") {
            sawCommon = true;
            font->lineHeight_ = std::max(0, e.integer("lineHeight"));
            font->base_ = e.integer("base");
        } else if (e.tag == "page") {
            int id = e.integer("id", -1);
            // Page ids index a small table; anything far off is a broken file.
            if (id < 0 || id > 255) continue;
            // Page lines may come in any order or leave gaps. A lone id=2 gives three entries, the
            // first two with empty names that loadPages skips.
            if (size_t(id) >= font->pageFiles_.size()) font->pageFiles_.resize(size_t(id) + 1);
            font->pageFiles_[size_t(id)] = e.text("file");
        } else if (e.tag == "char") {
            int id = e.integer("id", -1);
            if (id < 0 || id > 0x10FFFF) continue;
            Glyph g;
            g.x = e.integer("x");
            g.y = e.integer("y");
            g.width = std::max(0, e.integer("width"));
            g.height = std::max(0, e.integer("height"));
            g.xoffset = e.integer("xoffset");
            g.yoffset = e.integer("yoffset");
            g.xadvance = e.integer("xadvance");
            // Stored unchecked, because the page line may still follow; render tests the index
            // before using it.
            g.page = e.integer("page");
            font->glyphs_[char32_t(id)] = g;
        } else if (e.tag == "kerning") {
            int first = e.integer("first", -1), second = e.integer("second", -1);
            if (first < 0 || second < 0) continue;
            font->kernings_[pairKey(char32_t(first), char32_t(second))] = e.integer("amount");
        }
    }
    if (!sawCommon || font->lineHeight_ <= 0) {
        // Not a font: keep nothing, so it measures and draws as empty.
        IntrusivePtr<BMFont> empty(new BMFont());
        return empty;
    }
    // One null texture per page name, so loadPages can assign by index and render can test each
    // entry even if no image was loaded.
    font->pages_.resize(font->pageFiles_.size());
    return font;
}

IntrusivePtr<BMFont> BMFont::createWithFile(const std::string& fntFile) {
    auto& files = FileUtils::getInstance();
    std::string full = files.fullPathForFilename(fntFile);
    if (full.empty()) return nullptr;
    auto font = parse(files.getDataFromFile(full));
    // parse hands back an empty font for bad input, never null, so validity is what has to be
    // tested.
    if (!font->isValid()) return nullptr;
    size_t slash = full.find_last_of('/');
    font->loadPages(slash == std::string::npos ? std::string() : full.substr(0, slash + 1));
    return font;
}

void BMFont::loadPages(const std::string& folder) {
    for (size_t i = 0; i < pageFiles_.size(); ++i) {
        const std::string& file = pageFiles_[i];
        if (file.empty()) continue;
        pages_[i] = TextureCache::getInstance().addImage(file[0] == '/' ? file : folder + file);
    }
}

const BMFont::Glyph* BMFont::glyph(char32_t cp) const {
    auto it = glyphs_.find(cp);
    return it == glyphs_.end() ? nullptr : &it->second;
}

// A character without a glyph takes no width, in line with render, which skips it.
float BMFont::advance(char32_t cp) const {
    const Glyph* g = glyph(cp);
    return g ? float(g->xadvance) : 0;
}

float BMFont::kerning(char32_t left, char32_t right) const {
    auto it = kernings_.find(pairKey(left, right));
    return it == kernings_.end() ? 0 : float(it->second);
}

void BMFont::render(const TextLayoutResult& layout, Color4B color, TextCanvas& canvas) const {
    for (const LaidLine& line : layout.lines) {
        for (size_t i = 0; i < line.text.size(); ++i) {
            const Glyph* g = glyph(line.text[i]);
            if (!g || g->page < 0 || size_t(g->page) >= pages_.size() || !pages_[size_t(g->page)]) continue;
            const Texture2D& page = *pages_[size_t(g->page)];
            // Only the part of the glyph rectangle that lies on the page.
            int x0 = std::max(0, g->x), y0 = std::max(0, g->y);
            int x1 = std::min(page.getPixelsWide(), g->x + g->width);
            int y1 = std::min(page.getPixelsHigh(), g->y + g->height);
            if (x1 <= x0 || y1 <= y0) continue;
            int pitch = page.getPixelsWide() * 4;
            // Pixels take 4 bytes, row after row. On a page 16 wide the pitch is 64, so a glyph at
            // x=8, y=0 starts at byte 32.
            const uint8_t* src = page.getPixels().data() + size_t(y0) * size_t(pitch) + size_t(x0) * 4;
            // The last term makes up for columns cut off at the page's left edge: with x=-2 and
            // width 6, x0 is 0, 4 columns remain and they are drawn 2 further right.
            int dx = int(std::lround(line.penX[i])) + g->xoffset + (x0 - g->x);
            int dy = int(std::lround(line.y)) + g->yoffset + (y0 - g->y);
            // The pitch passed is that of the whole page, not the glyph's width, since the glyph's
            // rows lie a full page row apart.
            canvas.blend(dx, dy, src, x1 - x0, y1 - y0, pitch, color);
        }
    }
}

}  // namespace eng
