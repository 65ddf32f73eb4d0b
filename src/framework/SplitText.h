#pragma once
// Splits a text at every separator: "a,,b" gives {"a", "", "b"}; the empty
// text gives no pieces.
#include <string>
#include <vector>

inline std::vector<std::string> splitText(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return pieces;
        start = at + 1;
    }
}
