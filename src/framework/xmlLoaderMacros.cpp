// The macro table of layouts and data files (xmlLoader::macros).
#include <map>
#include <vector>

#include "framework/ExpansionBudget.h"
#include "framework/xmlLoader.h"

namespace xmlLoader::macros {

namespace {

std::map<std::string, std::string>& table() {
    static std::map<std::string, std::string> values;
    return values;
}

// Expands `text`; `chain` holds the macros whose values are being expanded
// around this call, so a reference back into the chain is cut there. Every
// replacement spends one look-up of the budget shared by the whole
// expansion, so macros whose values name others several times cannot blow
// the text up; with the budget spent the rest stays as written.
std::string expand(std::string text, std::vector<std::string>& chain, ExpansionBudget& budget) {
    for (;;) {
        size_t open = text.find("##");
        if (open == std::string::npos) return text;
        size_t close = text.find("##", open + 2);
        if (close == std::string::npos) return text;
        if (!budget.spend()) return text;
        const std::string name = text.substr(open + 2, close - open - 2);
        std::string value = name;
        bool inChain = false;
        for (const std::string& outer : chain) inChain = inChain || outer == name;
        if (!inChain) {
            chain.push_back(name);
            value = expand(get(name), chain, budget);
            chain.pop_back();
        }
        text = text.substr(0, open) + value + text.substr(close + 2);
    }
}

}  // namespace

void set(const std::string& name, const std::string& value) { table()[name] = value; }

std::string get(const std::string& name) {
    auto it = table().find(name);
    return it == table().end() ? name : it->second;
}

std::optional<std::string> find(const std::string& name) {
    auto it = table().find(name);
    if (it == table().end()) return std::nullopt;
    return it->second;
}

std::map<std::string, std::string> snapshot() { return table(); }

void erase(const std::string& name) { table().erase(name); }

void clear() { table().clear(); }

std::string parse(const std::string& text) {
    if (text.find("##") == std::string::npos) return text;
    std::vector<std::string> chain;
    ExpansionBudget budget;
    return expand(text, chain, budget);
}

}  // namespace xmlLoader::macros
