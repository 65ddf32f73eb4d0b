/*
 * Turns a level file's challenge elements into rule values. A bonus level's own rule and the
 * offered ones go through the same element reader; the first then loses its id, so an empty id
 * marks rules that nobody chose, and find reports a failed lookup in the same way.
 */
#include "battle/ChallengeRules.h"

#include <algorithm>

#include "data/LevelPaths.h"
#include "framework/ValueConvert.h"
#include "framework/xmlLoader.h"

namespace {

bool flag(const pugi::xml_node& e, const char* name) {
    return strToBool(xmlLoader::macros::parse(e.attribute(name).as_string()));
}

}  // namespace

ChallengeRules ChallengeRules::readElement(const pugi::xml_node& e) {
    ChallengeRules rules;
    // A missing element is a null node, so its level gets the defaults.
    if (!e) return rules;
    rules.id = xmlLoader::macros::parse(e.attribute("id").as_string());
    const std::string towers = xmlLoader::macros::parse(e.attribute("towers").as_string());
    size_t from = 0;
    // In "arrow,, ice" the middle piece is empty and dropped, and the space before "ice" is
    // erased.
    while (from < towers.size()) {
        size_t comma = towers.find(',', from);
        if (comma == std::string::npos) comma = towers.size();
        std::string piece = towers.substr(from, comma - from);
        std::erase(piece, ' ');
        if (!piece.empty()) rules.towers.push_back(piece);
        from = comma + 1;
    }
    rules.noSell = flag(e, "nosell");
    rules.noItems = flag(e, "noitems");
    rules.oneLife = flag(e, "onelife");
    rules.fastWaves = flag(e, "fastwaves");
    return rules;
}

ChallengeRules ChallengeRules::read(const pugi::xml_node& level) {
    ChallengeRules rules = readElement(level.child("challenge"));
    rules.id.clear();
    return rules;
}

std::vector<ChallengeRules> ChallengeRules::offered(const pugi::xml_node& level) {
    std::vector<ChallengeRules> list;
    for (pugi::xml_node e : level.child("challenges").children("challenge")) {
        ChallengeRules rules = readElement(e);
        // An element without an id is left out, because find takes an empty id to mean no choice.
        if (!rules.id.empty()) list.push_back(std::move(rules));
    }
    return list;
}

std::vector<ChallengeRules> ChallengeRules::ofLevel(int levelIndex) {
    // A negative index reads level 0's file, as the bare cast would make it huge; a document that
    // fails to load offers nothing.
    auto doc = xmlLoader::getDoc(levelMapFile(uint64_t(std::max(levelIndex, 0))));
    return doc ? offered(doc->document_element()) : std::vector<ChallengeRules>();
}

ChallengeRules ChallengeRules::find(const pugi::xml_node& level, const std::string& id) {
    if (id.empty()) return ChallengeRules();
    for (ChallengeRules& rules : offered(level))
        if (rules.id == id) return rules;
    return ChallengeRules();
}

const std::vector<std::string>& ChallengeRules::knownIds() {
    static const std::vector<std::string> ids = {"nosell", "noitems", "twofamilies", "onelife", "fastwaves"};
    return ids;
}

bool ChallengeRules::allowsTower(const std::string& family) const {
    return towers.empty() || std::find(towers.begin(), towers.end(), family) != towers.end();
}
