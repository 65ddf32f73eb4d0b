#pragma once
// TowerTally: what each tower built in a battle achieved: the health it took
// off enemies and the enemies it finished. Kept by the board beside the
// battle and never read by it, so the battle plays the same with or without
// it. An upgraded tower keeps its row (the row shows its latest level); a
// sold or destroyed tower keeps its row too.
//
//   tally.onBuilt(tower);              // a new row "arrow", level 1
//   tally.onUpgraded(tower, upgraded); // the same row, level 2
//   tally.onDamage(bullet, 12.5, true) // the bullet's shooter is credited
//   tally.onTargetMode(tower);         // the row notes the tower's mode
#include <map>
#include <string>
#include <vector>

#include "battle/TargetMode.h"

class Unit;

class TowerTally {
public:
    struct Row {
        std::string name;  // the tower type ("arrow")
        int level = 1;
        float damage = 0;
        int kills = 0;
        TargetMode mode = TargetMode::standard;  // the latest the player chose
    };

    void clear();
    void onBuilt(const Unit* tower);
    void onUpgraded(const Unit* from, const Unit* to);
    void onRemoved(const Unit* tower);
    void onTargetMode(const Unit* tower);
    // A hit (or a burn) by `source` took `damage` health; `killed` when it
    // finished the target. Bullets credit their shooter; sources that are
    // no tower of this tally are ignored.
    void onDamage(const Unit* source, float damage, bool killed);

    // In building order.
    const std::vector<Row>& rows() const { return rows_; }

private:
    std::vector<Row> rows_;
    std::map<const Unit*, size_t> live_;  // towers on the board -> their row
};
