#pragma once
// UTF-8 to code points and back, for text layout. Broken byte sequences
// decode to U+FFFD instead of failing, so any string can be shown.
#include <string>
#include <string_view>

namespace eng {

std::u32string utf8ToUtf32(std::string_view text);
std::string utf32ToUtf8(std::u32string_view text);

}  // namespace eng
