/*
 * Converts between UTF-8 bytes and code points, one pass over the input each way. Decoding takes
 * the length from the lead byte, gathers the continuation bytes and then checks the finished
 * value. Encoding replaces surrogates and values past 0x10FFFF, so its output is well-formed.
 */
#include "engine/Utf8.h"

namespace eng {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::u32string utf8ToUtf32(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        // The least value that needs this many bytes. A lower result is an overlong form, such as
        // C0 80 for 0, and is replaced below.
        char32_t minimum = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1F, minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F, minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07, minimum = 0x10000;
        } else {
            // A continuation byte without a lead, or a byte from F8 up.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t j = 1;
        for (; j <= size_t(extra); ++j) {
            if (i + j >= text.size() || !isContinuation(static_cast<unsigned char>(text[i + j]))) break;
            // Each byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + j]) & 0x3F);
        }
        if (j <= size_t(extra)) {
            // Truncated sequence: replace what was read and go on with the next lead byte.
            out.push_back(kReplacement);
            // j counts the lead byte too, so this moves on by at least one. The byte that broke
            // the sequence is decoded afresh: E2 82 41 gives U+FFFD, then "A".
            i += j;
            continue;
        }
        bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
        out.push_back(cp < minimum || cp > 0x10FFFF || surrogate ? kReplacement : cp);
        i += j;
    }
    return out;
}

std::string utf32ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace eng
