#pragma once
// ChallengeRules: what a challenge level forbids, written in its level file
// beside the modes' parameters:
//   <map>
//     <challenge towers="arrow,ice" nosell="yes" noitems="yes"/>
//   </map>
// "towers" lists the only tower families the build menu offers (empty or
// absent: all of them), "nosell" refuses selling towers and "noitems" the
// bonus items. A level without the element forbids nothing.
#include <string>
#include <vector>

#include <pugixml.hpp>

struct ChallengeRules {
    std::vector<std::string> towers;  // the families allowed; empty: every one
    bool noSell = false;
    bool noItems = false;

    // Reads the "challenge" child of a level file's root element.
    static ChallengeRules read(const pugi::xml_node& level);

    bool any() const { return !towers.empty() || noSell || noItems; }
    bool allowsTower(const std::string& family) const;
};
