#pragma once
// LevelParams: the campaign table. Per level: the gold awards, and per mode
// the waves, lives, start money and the towers left out. Also pays the
// starting gold of a new player once, and the awards and stars of finished
// levels.
//
// "ini/realgold.xml" holds the starting gold:
//   <realgold><default value="100"/></realgold>
// "ini/levels.xml" one element per level:
//   <levels>
//     <level index="1" star1="100" star2="150" star3="200" starhard="400"
//            starshard="2" excludetext="laser" chests="no"/>
//     <level index="101" bonus="yes" unlockregion="meadow" star1="40" .../>
//   </levels>
// A "bonus" level stands off the campaign's chain (the map's bonus flags):
// it is not the campaign's last level nor a step of the tour. With
// "unlockregion" it stays locked until every campaign level whose map file
// has that "region" is won in normal mode.
// and the level's map file "ini/maps/map1.xml" the rest:
//   <map>
//     <normal startscore="300" healths="20" exclude="mortar"/>
//     <hard startscore="200" healths="10"/>
//     <waves><wave/><wave/></waves>  <waves_hard><wave/></waves_hard>
//   </map>
// Without "normal" the map's root element carries the normal values.
// "chests" (default "yes") tells whether killed creeps drop chests there.
#include "framework/Singlton.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class LevelParams : public Singlton<LevelParams> {
    friend class Singlton<LevelParams>;

public:
    struct Level {
        std::vector<int32_t> starGold = {1, 1, 1};  // gold for 1, 2 or 3 stars, normal mode
        int64_t fuelNormal = 0;
        int64_t wavesNormal = 0;
        int64_t livesNormal = 0;
        int64_t startMoneyNormal = 0;
        std::string excludeNormal;
        int64_t extraHardStars = 0;
        int64_t hardGold = 0;
        int64_t fuelHard = 0;
        int64_t wavesHard = 0;
        int64_t livesHard = 0;
        int64_t startMoneyHard = 0;
        std::string excludeText;
        bool chests = true;
        bool bonus = false;
        std::string unlockRegion;
        std::string region;  // the map file's "region"
    };

    // Tells which mode is being played (0 normal, 1 hard). The battle screen
    // installs it while a battle runs; without one the mode is normal.
    using GameModeSource = std::function<int()>;
    void setGameModeSource(GameModeSource source) { modeSource_ = std::move(source); }

    int32_t startingGold() const { return startingGold_; }
    // Pays the starting gold to a player who has not had it yet (a new or
    // started-over profile); read once at creation for the player in use.
    void payStartingGold();

    // Appends all level indices in ascending order.
    void fetch(std::vector<uint64_t>& indices) const;
    // The campaign's last level (the highest index that is not a bonus
    // level); empty without campaign levels.
    std::optional<uint64_t> lastLevel() const;
    // How many levels the table holds.
    int levelCount() const { return int(levels_.size()); }
    // Whether killed creeps drop chests on the level; yes for a level the
    // table lacks.
    bool hasChests(int64_t index) const;

    bool isBonus(uint64_t index) const;
    // A level whose unlock region is not yet won in normal mode; the region
    // is then in `region`.
    bool isLocked(uint64_t index, std::string* region = nullptr) const;

    // Everything below is 0 for a level not in the table.
    unsigned getMaxStars(uint64_t index, bool hard) const;
    // The gold of a win with `stars` (0 stars: none), tripled.
    unsigned getAwardGold(uint64_t index, int stars, bool hard) const;
    int64_t getFuel(uint64_t index, bool hard) const;
    int64_t getWaveCount(uint64_t index, bool hard) const;
    int64_t getLives(uint64_t index, bool hard) const;
    int64_t getStartGear(uint64_t index, bool hard) const;
    std::string getExclude(uint64_t index, bool hard) const;

    // Charges the fuel of the mode being played.
    void onLevelStarted(uint64_t index);
    // Pays the gold award of the result and adds the stars that are better
    // than the level's best so far.
    void onLevelFinished(uint64_t index, int stars);

protected:
    void onCreate() override;

private:
    LevelParams() = default;

    void loadMap(uint64_t index, Level& level) const;
    const Level* find(uint64_t index) const;
    bool isHard() const;

    int32_t startingGold_ = 0;
    std::map<uint64_t, Level> levels_;
    GameModeSource modeSource_;
};
