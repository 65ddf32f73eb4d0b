#pragma once
// VictoryAwards: the gear a level's end hands out. The first window ever
// opened gives rate 3, radius 1, radius 1 whatever the stars; the second
// gives power 3, rate 3 and crit 2 up to the number of stars; every later
// one draws a gear (rollTheDiceForGear) for each star. The windows are
// counted in the user data ("VictoryMenu_generateAward"), and each shown
// award counts for the quests as found ("QuestTaskGearFind" + kind + level
// and "QuestTaskGearFind" + kind).
//   auto awards = VictoryAwards::draw(stars);   // counts, saves
//   VictoryAwards::give(awards);                // what did not fit stays in the list
#include <string>
#include <utility>
#include <vector>

class VictoryAwards {
public:
    using Award = std::pair<std::string, int>;  // gear kind, level

    // The fixed awards of window `window` (0 the first ever opened), by
    // stars; empty from the third window on, whose awards are drawn.
    static std::vector<Award> fixed(int window, int stars);
    // The awards of a window opened now with `stars` (0 to 3): counts the
    // window, counts the found gear for the quests and saves.
    static std::vector<Award> draw(int stars);
    // Gives every award that fits into the inventory, each one a gear
    // award trade, and removes it from the list; those that find no room
    // stay (an award of level 0 or less is never given).
    static void give(std::vector<Award>& awards);
    // Whether all of them fit in the free cells at once.
    static bool fit(const std::vector<Award>& awards);
};
