// The macro table of layouts and data files (xmlLoader::macros).
#include <map>
#include <vector>

#include "framework/xmlLoader.h"

namespace xmlLoader::macros {

namespace {

std::map<std::string, std::string>& table() {
    static std::map<std::string, std::string> values;
    return values;
}

// Replacements per text, a backstop against pathological tables whose
// expansions keep forming new "##" pairs with the surrounding text.
constexpr int kMaxReplacements = 100000;

// Expands `text`; `chain` holds the macros whose values are being expanded
// around this call, so a reference back into the chain is cut there.
std::string expand(std::string text, std::vector<std::string>& chain) {
    for (int replaced = 0; replaced < kMaxReplacements; ++replaced) {
        size_t open = text.find("##");
        if (open == std::string::npos) return text;
        size_t close = text.find("##", open + 2);
        if (close == std::string::npos) return text;
        const std::string name = text.substr(open + 2, close - open - 2);
        std::string value = name;
        bool inChain = false;
        for (const std::string& outer : chain) inChain = inChain || outer == name;
        if (!inChain) {
            chain.push_back(name);
            value = expand(get(name), chain);
            chain.pop_back();
        }
        text = text.substr(0, open) + value + text.substr(close + 2);
    }
    return text;
}

}  // namespace

void set(const std::string& name, const std::string& value) { table()[name] = value; }

std::string get(const std::string& name) {
    auto it = table().find(name);
    return it == table().end() ? name : it->second;
}

void erase(const std::string& name) { table().erase(name); }

void clear() { table().clear(); }

std::string parse(const std::string& text) {
    if (text.find("##") == std::string::npos) return text;
    std::vector<std::string> chain;
    return expand(text, chain);
}

}  // namespace xmlLoader::macros
