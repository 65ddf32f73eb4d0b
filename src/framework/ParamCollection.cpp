/*
 * Converts between the sorted map and its one-line text form. Both directions swap commas inside
 * keys and values for the same byte, so the only commas in the written text are separators.
 */
#include "framework/ParamCollection.h"

#include <algorithm>

namespace {

constexpr char kCommaStandIn = '\x01';

std::string escape(std::string text) {
    std::replace(text.begin(), text.end(), ',', kCommaStandIn);
    return text;
}

std::string unescape(std::string text) {
    std::replace(text.begin(), text.end(), kCommaStandIn, ',');
    return text;
}

}  // namespace

void ParamCollection::parse(const std::string& text) {
    size_t start = 0;
    // The bound is inclusive so that empty text, or text ending in a comma, yields one last empty
    // piece, which is skipped; end + 1 then passes the size and stops the loop.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string piece = text.substr(start, end - start);
        size_t colon = piece.find(':');
        // Unescaping waits until the piece is cut out, otherwise a restored comma would split it.
        // Without a colon, substr takes the whole piece as key.
        std::string key = unescape(piece.substr(0, colon));
        std::string value = colon == std::string::npos ? std::string() : unescape(piece.substr(colon + 1));
        if (!key.empty()) (*this)[key] = value;
        start = end + 1;
    }
}

std::string ParamCollection::string() const {
    std::string out;
    bool first = true;
    for (const auto& [key, value] : *this) {
        if (!first) out += ',';
        first = false;
        out += escape(key);
        if (!value.empty()) out += ':' + escape(value);
    }
    return out;
}

std::string ParamCollection::get(const std::string& key, const std::string& defaultValue) const {
    auto it = find(key);
    return it == end() ? defaultValue : it->second;
}

const std::string& ParamCollection::noValue() {
    static const std::string value;
    return value;
}
