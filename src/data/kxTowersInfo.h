#pragma once
// kxTowersInfo: the tower catalogue of "ini/towers.xml": prices, sell factor,
// availability, descriptions, and 1-to-10 ratings of damage, range and rate
// of fire computed from the towers' unit files.
//
// File format: the root carries the digging price and the laboratory
// upgrades; one element per tower, each setting its values in "value".
//   <towers digcost="50">
//     <laboratory_upgrade value="0.1,0.2"/>
//     <tower name="cannon">
//       <cost value="100,150,200"/>  <costlab value="300,400"/>
//       <sell value="0.5"/>  <minlevel value="0"/>  <in_inventory value="yes"/>
//       <availabledForBuild value="yes"/>  <desc value="cannon_desc"/>
//       <laboratories_params dmg="10" rng="5" spd="2"/>
//     </tower>
//   </towers>
// The ratings of "cannon" level k come from "ini/units/towers/cannonk.xml"
// (the first file's "maxlevel" says how many levels to read):
//   <unit radius="120" maxlevel="3">
//     <effects><positive damage="10" fireRate="2" fireTime="3"/></effects>
//     <machine_unit><params>
//       <state_readyfire delay="0.1" charge_volume="2"/>
//       <state_charging duration="0.8"/>
//     </params></machine_unit>
//   </unit>
// rate = 1 / (duration + charge_volume * delay) = 1 shot series per second,
// damage of a series = charge_volume * (damage + fireRate * fireTime +
// iceRate * iceTime + electroRate * electroTime) = 32. Range and rate are
// rated value / (largest value of its kind over all towers) * 9 + 1; the
// damage on a logarithmic scale, 1 + 9 * ln(value / weakest) / ln(strongest
// / weakest) over every series of every tower above 0 (a series of 0 rates
// 1), so that first levels of different families rate apart. The ratings are
// shown on the tower panels only; the battle reads the unit files itself.
#include "framework/Singlton.h"

#include <map>
#include <string>
#include <vector>

class kxTowersInfo : public Singlton<kxTowersInfo> {
    friend class Singlton<kxTowersInfo>;

public:
    // What one level of a tower fights with, as its unit file says: the
    // damage of one hit (with the element damage it leaves burning), the
    // attack radius and the hits per second.
    struct levelFigures {
        float hitDamage = 0;
        float radius = 0;
        float hitsPerSecond = 0;
    };
    struct towerInfo {
        bool inInventory = false;
        float sellFactor = 0;
        unsigned minLevel = 0;
        bool availableForBuild = false;
        std::vector<unsigned> cost;  // index 0 builds, index k upgrades to level k + 1
        std::vector<unsigned> costLab;
        std::vector<float> dmg, rng, spd;  // ratings 1 to 10, one per tower level
        std::vector<levelFigures> figures;  // one per tower level
        std::string desc;     // localised when the table was read
        std::string descKey;  // as written, for texts that follow a language change
        int order = 0;
        float labDmg = 0, labRng = 0, labSpd = 0;
        float dmgAdd = 0, rateAdd = 0, rangeAdd = 0, critChanceAdd = 0, critValueAdd = 0;
    };

    // Prices that can never be paid: beyond a tower's levels.
    static constexpr unsigned kNoPrice = 9999999;
    static constexpr unsigned kNoLabPrice = 999;

    int digCost() const { return digCost_; }
    const std::vector<float>& laboratoryUpgrades() const { return labUpgrade_; }

    // Appends the tower names sorted by their place in the file.
    void fetch(std::vector<std::string>& names) const;
    void fetchForInvectoryScene(std::vector<std::string>& names) const;

    // Levels count from 1. getCost gives 0 for an unknown tower and kNoPrice
    // beyond (or before) its price list.
    unsigned getCost(const std::string& name, unsigned level) const;
    // What selling a tower of that level returns: the prices paid up to it
    // times the sell factor.
    int getSellCost(const std::string& name, unsigned level) const;
    bool isAvailabledForBuild(const std::string& name) const;
    // The number of campaign levels to pass before it can be built; 0 for
    // an unknown tower.
    unsigned getMinLevel(const std::string& name) const;

    // Ratings truncated to integers; 0 for level 0, an unknown tower or a
    // level beyond its list.
    int get_dmg(const std::string& name, unsigned level) const;
    int get_rng(const std::string& name, unsigned level) const;
    int get_spd(const std::string& name, unsigned level) const;
    // The attack radius of the unit file, recovered from the range rating.
    float radiusInPixels(const std::string& name, unsigned level) const;
    std::string get_desc(const std::string& name, unsigned level) const;
    // The description's text key as the table writes it (empty when none).
    std::string getDescKey(const std::string& name) const;
    // The figures of every level of a tower; empty for an unknown one.
    const std::vector<levelFigures>& getFigures(const std::string& name) const;

    unsigned getCostLab(const std::string& name, unsigned level) const;
    float get_dmg_forlab(const std::string& name) const;
    float get_rng_forlab(const std::string& name) const;
    float get_spd_forlab(const std::string& name) const;
    float get_dmg_add(const std::string& name) const;
    float get_critvalue_add(const std::string& name) const;

    // Opens every tower whose minimum level the player has passed: its
    // upgrade level in the user data becomes at least 1.
    void checkAvailabledTowers();
    // Reads the files again (the maxima are kept) and opens towers anew.
    void clear();

    // The strongest and the weakest shot series above 0 over all towers.
    float maxSalvo() const { return maxSalvo_; }
    float minSalvo() const { return minSalvo_; }
    float maxRadius() const { return maxRadius_; }
    float maxRate() const { return maxRate_; }

private:
    kxTowersInfo();

    void load();
    // Appends the damage of a shot series, radius and rate of each level's unit file
    // to the tower's lists and raises the maxima.
    void readUnitFiles(const std::string& name, towerInfo& info);
    void normaliseRatings();
    const towerInfo* find(const std::string& name) const;
    static float rating(const std::vector<float>& list, unsigned level);

    int digCost_ = 0;
    std::map<std::string, towerInfo> towers_;
    std::vector<float> labUpgrade_;
    float maxSalvo_ = 0;
    float minSalvo_ = 0;
    float maxRadius_ = 0;
    float maxRate_ = 0;
};
