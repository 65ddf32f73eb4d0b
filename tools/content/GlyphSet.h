#pragma once
// GlyphSet: the characters a bitmap font must hold: printable ASCII plus
// every character that appears in the given text files (the language
// tables), read as UTF-8.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace content {

class GlyphSet {
public:
    GlyphSet();  // printable ASCII, 32 to 126

    // Adds every code point of the UTF-8 text, except control characters.
    void addText(std::string_view utf8);
    // Adds the file's text; false when it cannot be read.
    bool addFile(const std::string& path);

    const std::set<char32_t>& codePoints() const { return points_; }
    bool contains(char32_t cp) const { return points_.count(cp) != 0; }

private:
    std::set<char32_t> points_;
};

// Decodes UTF-8; a malformed byte is skipped.
std::vector<char32_t> decodeUtf8(std::string_view text);
std::string encodeUtf8(char32_t cp);

}  // namespace content
