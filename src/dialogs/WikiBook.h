#pragma once
// WikiBook: what the unit encyclopaedia holds, derived from the game's own
// data so that nothing is written twice: one entry per tower of
// "ini/towers.xml", in its order, and one per creep the campaign sends (the
// waves of every level of "ini/levels.xml", normal and hard, and the creeps
// those leave behind or call up), in the order the player meets them.
//
// An entry's page comes from the unit page "ini/unitinfo/NAME.xml" (a
// tower's from its first level, "arrow1.xml"): the picture of its node
// "picture", the text keys of "title" and "text". Its figures come from the
// unit files through kxUnitInfo and kxEffect (creeps) and kxTowersInfo
// (towers); its first level is the first campaign level whose waves hold the
// creep, or where the tower can be built (its "minlevel" and the level's
// "exclude" list allow it).
//
//   WikiBook book = WikiBook::read();
//   const WikiBook::Entry* brute = book.find("creep_brute");
//   brute->health == 420, brute->resists == {"slow"}, brute->firstLevel == 2
#include <set>
#include <string>
#include <vector>

#include "data/kxTowersInfo.h"

class WikiBook {
public:
    enum class Kind { tower, creep };

    struct Entry {
        Kind kind = Kind::creep;
        std::string name;                // "arrow" or "creep_brute"
        std::vector<std::string> units;  // unit names whose meeting opens the entry
        std::string picture;             // the page's picture
        std::string icon;                // the list's picture
        std::string title, description;  // text keys
        int firstLevel = -1;             // level index; -1: met on no level

        // creeps
        float health = 0;
        float velocity = 0;
        float armor = 0;  // the share of a hit it stops, in percent
        int lifeCost = 0;
        bool flying = false;
        // elements it takes less (resists) or more (weaknesses) of:
        // "fire", "ice", "electro" and "slow" (slowing effects)
        std::vector<std::string> resists, weaknesses;

        // towers, one element per level
        std::vector<kxTowersInfo::levelFigures> levels;
        std::vector<unsigned> costs;
        bool hitsAir = true;
    };

    static WikiBook read();

    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<const Entry*> of(Kind kind) const;
    const Entry* find(const std::string& name) const;

private:
    void readTowers();
    void readCreeps();
    // Adds a creep (and what it brings along) the first time it is met.
    void meet(const std::string& name, int level, std::set<std::string>& seen);
    Entry& addCreep(const std::string& name);

    std::vector<Entry> entries_;
};
