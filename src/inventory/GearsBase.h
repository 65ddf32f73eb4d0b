#pragma once
// GearsBase: the parameter tables of gear, read once from "ini/gearparams.xml":
// per-level timers, prices, powers and award chances, the base values of
// the five characteristics, and the inventory's size settings.
//
//   <gearparams maxlevel="3" inventorycapacity="100" inventoryexpand="10">
//     <costupgrade value="10" v1="5" v2="10" v3="20"/>   <!-- 50, 100, 200 gold -->
//     <costcell v1="10" v2="25" v3="60"/>               <!-- sell prices -->
//     <timeupgrade v1="60" v2="120" v3="300"/>  <timeextract .../>  <timeattach .../>
//     <powers><damage value="0.1" v1="1" v2="2" v3="3"/> <radius .../> ...</powers>
//     <probabilities><damage v1="50" v2="20" v3="5"/> ...</probabilities>
//     <base><damage v="1"/> <radius v="1"/> <rate v="1"/> <crit v="0"/> <critvalue v="1"/></base>
//   </gearparams>
// The entry of a table at level i is its "value" (default 1) times its "vi"
// (default 0). Characteristics are named "damage", "radius", "rate", "crit",
// "critvalue"; the gear kind "power" is the damage.
#include <map>
#include <string>
#include <vector>

#include "framework/Singlton.h"

class GearsBase : public Singlton<GearsBase> {
    friend class Singlton<GearsBase>;

public:
    static constexpr int kDefaultInventoryCapacity = 100;

    // The "powers" tables: what an item of that level adds to the base value.
    float damage(int level) const { return entry("powers/damage", level); }
    float radius(int level) const { return entry("powers/radius", level); }
    float rate(int level) const { return entry("powers/rate", level); }
    float crit(int level) const { return entry("powers/crit", level); }
    float critvalue(int level) const { return entry("powers/critvalue", level); }
    // The power table of a gear kind ("power", "radius", ...); 0 for an unknown kind.
    float power(const std::string& kind, int level) const;

    float baseDamage() const { return base("damage"); }
    float baseRadius() const { return base("radius"); }
    float baseRate() const { return base("rate"); }
    float baseCrit() const { return base("crit"); }
    float baseCritvalue() const { return base("critvalue"); }

    // The "probabilities" tables: the chance of a gear award, out of probability().
    float probabilityDamage(int level) const { return entry("probabilities/damage", level); }
    float probabilityRadius(int level) const { return entry("probabilities/radius", level); }
    float probabilityRate(int level) const { return entry("probabilities/rate", level); }
    float probabilityCrit(int level) const { return entry("probabilities/crit", level); }
    float probabilityCritvalue(int level) const { return entry("probabilities/critvalue", level); }
    float probabilityOf(const std::string& kind, int level) const;
    // The roll ceiling: the largest entry of the five probability tables.
    float probability() const { return rollCeiling_; }

    // Seconds an upgrade or an extraction runs: 1 at every level. The tables
    // "timeupgrade" and "timeextract" are there for screens to show.
    int timeUpgrade(int) const { return 1; }
    int timeExtract(int) const { return 1; }
    int timeAttach(int level) const { return int(entry("timeattach", level)); }
    int tableTimeUpgrade(int level) const { return int(entry("timeupgrade", level)); }

    int costUpgrade(int level) const { return int(entry("costupgrade", level)); }
    // What selling an item of that level pays ("costcell").
    int costSell(int level) const { return int(entry("costcell", level)); }
    // Gold to finish a timer with that many seconds left at once.
    int costRate(long long seconds) const;

    int maxLevel() const { return int(maxLevel_); }
    int defaultInventoryCapacity() const { return kDefaultInventoryCapacity; }
    // Cells one expansion adds.
    int expandInventoryValue() const { return int(expand_); }
    // The price of the next expansion, from the inventory's current capacity.
    int costExpandInventory() const;

private:
    GearsBase() = default;
    void onCreate() override;

    // 0 for a level the tables do not cover (below 1 or above maxlevel).
    float entry(const std::string& table, int level) const;
    float base(const std::string& name) const;

    unsigned maxLevel_ = 0;
    unsigned expand_ = 0;
    float rollCeiling_ = 0;
    std::map<std::string, std::vector<float>> tables_;  // index level - 1
    std::map<std::string, float> base_;
};

// Draws the gear of an award: every level and kind whose chance beats a
// roll is a candidate, and one candidate is picked. False (nothing drawn)
// when no table gives any chance.
bool rollTheDiceForGear(std::string& name, int& level);
