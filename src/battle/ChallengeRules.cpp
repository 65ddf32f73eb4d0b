#include "battle/ChallengeRules.h"

#include <algorithm>

#include "framework/ValueConvert.h"
#include "framework/xmlLoader.h"

ChallengeRules ChallengeRules::read(const pugi::xml_node& level) {
    ChallengeRules rules;
    pugi::xml_node e = level.child("challenge");
    if (!e) return rules;
    const std::string towers = xmlLoader::macros::parse(e.attribute("towers").as_string());
    size_t from = 0;
    while (from < towers.size()) {
        size_t comma = towers.find(',', from);
        if (comma == std::string::npos) comma = towers.size();
        std::string piece = towers.substr(from, comma - from);
        std::erase(piece, ' ');
        if (!piece.empty()) rules.towers.push_back(piece);
        from = comma + 1;
    }
    rules.noSell = strToBool(xmlLoader::macros::parse(e.attribute("nosell").as_string()));
    rules.noItems = strToBool(xmlLoader::macros::parse(e.attribute("noitems").as_string()));
    return rules;
}

bool ChallengeRules::allowsTower(const std::string& family) const {
    return towers.empty() || std::find(towers.begin(), towers.end(), family) != towers.end();
}
