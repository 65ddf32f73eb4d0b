/*
 * Reads points as a fraction of the design size plus an offset, and builds sizes and rectangles on
 * them. strToScreenPoint splits sums, prefixedPoint takes off one prefix and plainPoint reads the
 * numbers; strToPoint then applies the director's current size. followsScreen looks for the same
 * prefixes through the shared table, so an entry added there reaches both.
 */
#include "framework/ValueSyntax.h"

#include <cstdlib>

#include "engine/Director.h"
#include "framework/ValueConvert.h"

namespace {

bool consumePrefix(std::string& text, const char* prefix) {
    std::string p(prefix);
    if (text.compare(0, p.size(), p) != 0) return false;
    text.erase(0, p.size());
    return true;
}

eng::Vec2 plainPoint(const std::string& text) {
    size_t x = text.find('x');
    if (x == std::string::npos) return {};
    // Braces evaluate left to right, so a random x is drawn before a random y.
    return {strToFloat(text.substr(0, x)), strToFloat(text.substr(x + 1))};
}

struct Prefix {
    const char* name;
    float fx, fy;  // fractions of W and H added to the point
};
// Each name includes its colon, so "right:" cannot match "righttop:" and the order of entries does
// not matter.
const Prefix kPrefixes[] = {
    {"righttop:", 1, 1},  {"righthalf:", 1, 0.5f}, {"right:", 1, 0},
    {"halfbottom:", 0.5f, 0}, {"halftop:", 0.5f, 1}, {"lefthalf:", 0, 0.5f},
    {"top:", 0, 1},
};

// at may equal the text's length, as after a final "add:" or comma; compare then sees an empty
// piece and nothing matches.
bool startsWithPrefix(const std::string& text, size_t at) {
    if (text.compare(at, 6, "frame:") == 0) return true;
    for (const Prefix& prefix : kPrefixes) {
        const std::string name(prefix.name);
        if (text.compare(at, name.size(), name) == 0) return true;
    }
    return false;
}

// One point with its optional prefix, no "add:".
ScreenPoint prefixedPoint(std::string text) {
    if (consumePrefix(text, "frame:")) return {plainPoint(text), {}};
    for (const Prefix& prefix : kPrefixes) {
        if (consumePrefix(text, prefix.name)) return {{prefix.fx, prefix.fy}, plainPoint(text)};
    }
    return {{}, plainPoint(text)};
}

int hexPair(const std::string& text, size_t at) {
    if (at >= text.size()) return 0;
    std::string pair = text.substr(at, 2);
    char* end = nullptr;
    long v = std::strtol(pair.c_str(), &end, 16);
    // The whole pair must parse: "8G" gives 0, while a lone last digit counts by itself, so "FF8"
    // reads as (255, 8, 0).
    return (end && *end == '\0' && v >= 0 && v <= 255) ? int(v) : 0;
}

}  // namespace

ScreenPoint strToScreenPoint(const std::string& text) {
    size_t add = text.find("add:");
    if (add == std::string::npos) return prefixedPoint(text);
    // Head and tail are read in separate statements, which fixes the order of random draws.
    // "right:-100x0add:0x50" adds offsets (-100, 0) and (0, 50) under fraction (1, 0): (700, 50)
    // on a screen 800 wide.
    const ScreenPoint head = prefixedPoint(text.substr(0, add));
    const ScreenPoint tail = strToScreenPoint(text.substr(add + 4));
    return {head.fraction + tail.fraction, head.offset + tail.offset};
}

bool followsScreen(const std::string& text) {
    if (startsWithPrefix(text, 0)) return true;
    for (size_t at = text.find("add:"); at != std::string::npos; at = text.find("add:", at + 4)) {
        if (startsWithPrefix(text, at + 4)) return true;
    }
    for (size_t at = text.find(','); at != std::string::npos; at = text.find(',', at + 1)) {
        if (startsWithPrefix(text, at + 1)) return true;
    }
    return false;
}

eng::Vec2 strToPoint(const std::string& text) {
    return strToScreenPoint(text).at(eng::Director::getInstance().getDesignResolutionSize());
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

