/*
 * Parses a text table into rules and answers which rule fits an element path and whether that rule
 * knows an attribute. The constructor turns each line into a path and tokens, merging lines for
 * the same path into one Rule. A caller first gets a rule from find, then passes it to knows; the
 * pointer refers into rules_, so it is valid only while the Vocabulary stays alive and unchanged.
 */
#include "lint/Vocabulary.h"

#include <sstream>

namespace {

std::vector<std::string> splitPath(const std::string& text) {
    std::vector<std::string> parts;
    // The root is the empty path, which find receives as an empty vector.
    if (text == ".") return parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, '/')) {
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

}  // namespace

Vocabulary::Vocabulary(const std::string& table) {
    std::istringstream lines(table);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string pathText;
        if (!(words >> pathText)) continue;
        std::vector<std::string> path = splitPath(pathText);
        bool freeBelow = false;
        if (!path.empty() && path.back() == "**") {
            path.pop_back();
            freeBelow = true;
        }
        Rule* rule = nullptr;
        for (auto& existing : rules_) {
            if (existing.path == path && existing.freeBelow == freeBelow) rule = &existing;
        }
        if (!rule) {
            rules_.push_back(Rule{});
            rule = &rules_.back();
            rule->path = path;
            rule->freeBelow = freeBelow;
        }
        std::string token;
        while (words >> token) {
            if (token == "*") rule->anyAttribute = true;
            else if (token == "{node}") rule->node = true;
            else if (token == "{nodes}") rule->nodes = true;
            else if (token == "{events}") rule->events = true;
            else if (token == "{unit}") rule->unit = true;
            else {
                const size_t colon = token.find(':');
                // "name:tower" gives the name "name" and the kind "tower"; without a colon the
                // whole token is the name and the kind is empty. A name such as "bullet_params*"
                // is stored with its star, which knows looks for.
                const std::string name = token.substr(0, colon);
                const std::string kind = colon == std::string::npos ? std::string() : token.substr(colon + 1);
                if (name == "<element>") rule->elementKind = kind;
                else rule->attributes[name] = kind;
            }
        }
    }
}

const Vocabulary::Rule* Vocabulary::find(const std::vector<std::string>& path) const {
    const Rule* best = nullptr;
    int bestScore = -1;
    for (const auto& rule : rules_) {
        if (rule.path.size() > path.size()) continue;
        if (rule.path.size() < path.size() && !rule.freeBelow) continue;
        int score = 0;
        bool match = true;
        for (size_t i = 0; i < rule.path.size() && match; ++i) {
            if (rule.path[i] == path[i]) score += 2;
            else if (rule.path[i] != "*") match = false;
        }
        if (!match) continue;
        // An exact-length rule beats a free subtree of the same prefix.
        score = score * 2 + (rule.path.size() == path.size() ? 1 : 0);
        score += int(rule.path.size()) * 100;
        if (score > bestScore) {
            best = &rule;
            bestScore = score;
        }
    }
    return best;
}

bool Vocabulary::knows(const Rule& rule, const std::string& attribute, std::string* kind) {
    auto it = rule.attributes.find(attribute);
    if (it != rule.attributes.end()) {
        if (kind) *kind = it->second;
        return true;
    }
    for (const auto& [name, nameKind] : rule.attributes) {
        // Leaves the star out of the comparison, so "bullet_params*" also covers plain
        // "bullet_params". Exact names were tried before, so their kind takes precedence.
        if (!name.empty() && name.back() == '*' && attribute.compare(0, name.size() - 1, name, 0, name.size() - 1) == 0) {
            if (kind) *kind = nameKind;
            return true;
        }
    }
    // Clears any old value in the caller's string, since an attribute known only through "*", or
    // not at all, has no kind.
    if (kind) kind->clear();
    return rule.anyAttribute;
}
