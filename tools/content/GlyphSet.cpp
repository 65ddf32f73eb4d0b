/*
 * Gathers the code points of texts into a sorted set, so repeated characters count once and
 * iteration runs by rising code point. A file passes through addFile, addText and decodeUtf8 in
 * turn, with XML reduced to its text nodes on the way. encodeUtf8 goes the other way, for a single
 * code point.
 */
#include "content/GlyphSet.h"

#include <fstream>
#include <sstream>

#include <pugixml.hpp>

namespace content {

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow: 0xC3 gives 1, 0xE2 gives 2, and a stray
        // continuation byte such as 0xA9 gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + extra >= text.size())) {
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            if ((c >> 6) != 0x2) { good = false; break; }
            // Each following byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!good) {
            // Only the lead byte is skipped, so a valid character right after it is still decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::string encodeUtf8(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xF0 | (cp >> 18));
        s += char(0x80 | ((cp >> 12) & 0x3F));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
    return s;
}

GlyphSet::GlyphSet() {
    for (char32_t c = 32; c <= 126; ++c) points_.insert(c);
}

void GlyphSet::addText(std::string_view utf8) {
    for (char32_t cp : decodeUtf8(utf8)) {
        // Line breaks, tabs, other controls and the byte order mark need no glyph.
        if (cp < 32 || cp == 127 || (cp >= 0x80 && cp < 0xA0) || cp == 0xFEFF) continue;
        points_.insert(cp);
    }
}

bool GlyphSet::addFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    // The comparison is case-sensitive; a file ending in ".XML" is taken as plain text, markup
    // included.
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".xml") != 0) {
        addText(text);
        return true;
    }
    // XML: only the texts count (entities decoded), not the markup.
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return false;
    struct Texts : pugi::xml_tree_walker {
        GlyphSet* set = nullptr;
        bool for_each(pugi::xml_node& n) override {
            // Attribute values are not nodes, so they add nothing to the set.
            if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) set->addText(n.value());
            return true;
        }
    } texts;
    texts.set = this;
    doc.traverse(texts);
    return true;
}

}  // namespace content
