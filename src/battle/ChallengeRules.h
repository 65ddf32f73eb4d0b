#pragma once
// ChallengeRules: what a challenge forbids, written in a level file beside
// the modes' parameters. A bonus challenge level carries one rule that is
// always in force:
//   <map>
//     <challenge towers="arrow,ice" nosell="yes" noitems="yes"/>
//   </map>
// and a campaign level offers challenges the player may choose once the
// level is won in normal mode, each with an id naming its texts
// ("challenge_name_ID", "challenge_rule_ID"):
//   <map>
//     <challenges>
//       <challenge id="nosell" nosell="yes"/>
//       <challenge id="twofamilies" towers="arrow,cannon"/>
//     </challenges>
//   </map>
// "towers" lists the only tower families the build menu offers (empty or
// absent: all of them), "nosell" refuses selling towers, "noitems" the
// bonus items, "onelife" starts the battle with a single life and
// "fastwaves" halves the waves' delays and the wave cooldown. A level
// without the element forbids nothing.
#include <string>
#include <vector>

#include <pugixml.hpp>

struct ChallengeRules {
    std::string id;                   // empty for a bonus level's own rule
    std::vector<std::string> towers;  // the families allowed; empty: every one
    bool noSell = false;
    bool noItems = false;
    bool oneLife = false;
    bool fastWaves = false;

    // The pace of the waves under these rules: 0.5 when they come twice as fast.
    static constexpr float kFastPace = 0.5f;

    // Reads the "challenge" child of a level file's root element.
    static ChallengeRules read(const pugi::xml_node& level);
    // Reads one "challenge" element's rules (and its id).
    static ChallengeRules readElement(const pugi::xml_node& element);
    // The challenges a level offers, in file order.
    static std::vector<ChallengeRules> offered(const pugi::xml_node& level);
    // The challenges the level of this index offers (from its level file).
    static std::vector<ChallengeRules> ofLevel(int levelIndex);
    // The offered challenge with this id; no rules (and an empty id) when
    // the level offers none of that id.
    static ChallengeRules find(const pugi::xml_node& level, const std::string& id);
    // The ids a challenge may have: each names a rule the texts describe.
    static const std::vector<std::string>& knownIds();

    bool any() const { return !towers.empty() || noSell || noItems || oneLife || fastWaves; }
    bool allowsTower(const std::string& family) const;
    float pace() const { return fastWaves ? kFastPace : 1.0f; }
};
