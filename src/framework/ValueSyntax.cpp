/*
 * Reads points, sizes, rectangles and colours from layout text. A text is first split into its
 * summed terms, then a term's prefix is removed, and the remaining "XxY" is read as two numbers
 * and scaled or shifted by the design resolution. Sizes and rectangles reuse the point reader, so
 * they accept the same prefixes and sums. The design resolution is cached in a static shared by
 * these readers.
 */
#include "framework/ValueSyntax.h"

#include <cstdlib>
#include <optional>

#include "engine/Director.h"
#include "framework/ValueConvert.h"

namespace {

// Being a function-local static, the cache is built at first use, so it is ready even for a call
// made during static initialisation.
std::optional<eng::Size>& designSizeCache() {
    static std::optional<eng::Size> size;
    return size;
}

eng::Size designSize() {
    auto& cache = designSizeCache();
    if (!cache) cache = eng::Director::getInstance().getDesignResolutionSize();
    return *cache;
}

bool consumePrefix(std::string& text, const char* prefix) {
    std::string p(prefix);
    // The text is changed only on a match, so prefixes can be tried in turn on the same string.
    if (text.compare(0, p.size(), p) != 0) return false;
    text.erase(0, p.size());
    return true;
}

eng::Vec2 plainPoint(const std::string& text) {
    size_t x = text.find('x');
    if (x == std::string::npos) return {};
    // An empty side reads as 0, so "x5" is (0, 5).
    return {strToFloat(text.substr(0, x)), strToFloat(text.substr(x + 1))};
}

// One point with its optional prefix, no "add:".
eng::Vec2 prefixedPoint(std::string text) {
    if (consumePrefix(text, "frame:")) {
        eng::Vec2 p = plainPoint(text);
        eng::Size s = designSize();
        return {p.x * s.width, p.y * s.height};
    }
    struct Prefix {
        const char* name;
        float fx, fy;  // fractions of W and H added to the point
    };
    // The colon is part of the name, so "right:" cannot match the start of "righttop:" and the
    // order of the entries does not matter.
    static const Prefix prefixes[] = {
        {"righttop:", 1, 1},  {"righthalf:", 1, 0.5f}, {"right:", 1, 0},
        {"halfbottom:", 0.5f, 0}, {"halftop:", 0.5f, 1}, {"lefthalf:", 0, 0.5f},
        {"top:", 0, 1},
    };
    for (const Prefix& prefix : prefixes) {
        if (consumePrefix(text, prefix.name)) {
            eng::Vec2 p = plainPoint(text);
            eng::Size s = designSize();
            // With an 800 x 600 design, "right:-100x0" gives 800 * 1 - 100 = 700 and 600 * 0 + 0 =
            // 0.
            return {s.width * prefix.fx + p.x, s.height * prefix.fy + p.y};
        }
    }
    return plainPoint(text);
}

int hexPair(const std::string& text, size_t at) {
    // substr throws for a start beyond the end, so short colours stop here and get 0.
    if (at >= text.size()) return 0;
    std::string pair = text.substr(at, 2);
    char* end = nullptr;
    long v = std::strtol(pair.c_str(), &end, 16);
    // The whole pair must be hexadecimal: "1G" gives 0, not 1. A lone last digit counts as its own
    // value, so "F" is 15.
    return (end && *end == '\0' && v >= 0 && v <= 255) ? int(v) : 0;
}

}  // namespace

eng::Vec2 strToPoint(const std::string& text) {
    size_t add = text.find("add:");
    // The split is at the first "add:" and the rest recurses, so every term may have its own
    // prefix.
    if (add != std::string::npos) return prefixedPoint(text.substr(0, add)) + strToPoint(text.substr(add + 4));
    return prefixedPoint(text);
}

eng::Size strToSize(const std::string& text) {
    eng::Vec2 p = strToPoint(text);
    return {p.x, p.y};
}

eng::Rect strToRect(const std::string& text) {
    size_t comma = text.find(',');
    if (comma == std::string::npos) return eng::Rect(strToPoint(text), eng::Size());
    return eng::Rect(strToPoint(text.substr(0, comma)), strToSize(text.substr(comma + 1)));
}

eng::Color3B strToColor3B(const std::string& text) {
    if (text.empty()) return eng::Color3B::white();
    return {uint8_t(hexPair(text, 0)), uint8_t(hexPair(text, 2)), uint8_t(hexPair(text, 4))};
}

void forgetDesignSizeForPoints() { designSizeCache().reset(); }
