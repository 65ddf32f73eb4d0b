#pragma once
// GameBoard: the simulation of one battle. It reads the level file (routes,
// tower places, waves, placed units, parameters), keeps the registry of every
// unit on the battlefield, steps them once per frame in a fixed order, hands
// towers and creeps their targets, takes units off when they die or reach
// the end of their route, counts lives and decides when the level ends and
// with how many stars. Building, upgrading and selling towers, digging
// places free and dropping bonus items are its operations too.
//
// It shows itself through a BattleScreen (the game layer, or a headless
// stand-in) and talks to the units through the UnitBoard interface; money
// and lives are amounts of the ScoreCounter.
//
// The level file "ini/maps/mapN.xml" (or "ini/maps/mapN_d.xml" when present):
//   <map music="music_battle3">
//     <routes>
//       <route name="0" type="earth">
//         <main><p x="0" y="400"/><p x="1024" y="400"/></main>
//         <left>...</left> <right>...</right>
//       </route>
//     </routes>
//     <towerplaces>
//       <place x="300" y="330" readyToBuild="yes" radius="1.1" height="10"
//              color="ffffff" drawFence="yes" fenceType="stone" name="p1"/>
//     </towerplaces>
//     <waves defaultdelayonewave="10"> ... </waves>      (WaveGenerator.h)
//     <normal startscore="250" healths="10" star1="1" star2="8" star3="10"
//             exclude="mortar" rate="1"/>
//     <hard startscore="200" healths="5" star1="1" star2="4" star3="5" rate="1.3"/>
//     <units color="ffffff">
//       <u name="barrel" routeindex="0" delay="3" x="500" y="420"/>
//     </units>
//   </map>
// Start money is startscore x 1.2 (250 gives 300); lives are healths + 10.
// A "challenge" element (ChallengeRules.h) limits the towers and forbids
// selling or bonus items; a challenge the level offers ("challenges"),
// chosen at loadLevel, does the same or takes all lives but one or halves
// the waves' delays, and its win grants the level's badge of it
// (ChallengeBadges.h); "waves" holding an "endless" rule makes the level
// endless: it only ends when the lives run out, its result is the number
// of waves survived (those before the wave the last life was lost in),
// whose best is kept (EndlessRecord.h), and its stars count waves
// survived against star1 to star3 in place of lives.
// "music" (optional) names the sound the battle plays, usually its region's
// track; without it the battle screen draws one of the battle tracks.
#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleScreen.h"
#include "battle/ChallengeRules.h"
#include "battle/FinishLevelParams.h"
#include "battle/GameMode.h"
#include "battle/RouteSubType.h"
#include "battle/TargetIndex.h"
#include "battle/TowerPlaceDef.h"
#include "battle/TowerTally.h"
#include "battle/TripleRoute.h"
#include "battle/Unit.h"
#include "battle/UnitBoard.h"
#include "battle/WaveBoard.h"
#include "battle/WaveInfo.h"
#include "engine/Color.h"
#include "engine/Ref.h"

class GameBoard : public UnitBoard, public WaveBoard {
public:
    using UnitPtr = eng::IntrusivePtr<Unit>;
    struct ByIdentity {
        bool operator()(const UnitPtr& a, const UnitPtr& b) const { return a.get() < b.get(); }
    };
    // The target search: the full scan of the registry, or the same search
    // through buckets over the game area (the default; same lists, same order).
    enum class TargetSearch { reference, indexed };

    GameBoard();
    ~GameBoard() override;

    // The screen the board shows itself on; it must outlive the board's use.
    void setScreen(BattleScreen* screen) { screen_ = screen; }

    virtual const std::vector<TripleRoute>& getCreepsRoutes() const { return creepRoutes_; }
    virtual void setCreepsRoutes(const std::vector<TripleRoute>& routes);
    virtual GameMode getGameMode() const { return gameMode_; }
    virtual int32_t getCurrentLevelIndex() const { return levelIndex_; }
    // The sound named by the level's "music", empty when it names none.
    const std::string& getLevelMusic() const { return levelMusic_; }
    virtual bool getIsGameFinished() const { return finished_; }
    virtual float getLevelScores() const { return levelScore_; }
    // The rules in force: the bonus level's own or the chosen challenge's.
    const ChallengeRules& getChallenge() const { return challenge_; }
    // The id of the challenge being played; empty without one.
    const std::string& challenge() const { return challenge_.id; }
    // The dynamic difficulty a normal-mode level loads with (its waves'
    // rate): the campaign record's, unless a replay gives the one it was
    // recorded with. 1 in the hard mode.
    void forceDifficulty(std::optional<float> difficulty) { forcedDifficulty_ = difficulty; }
    float getDifficulty() const { return difficulty_; }
    // A battle watched as a replay ends without a result: no stars, gold,
    // records or progress are kept, and the save is not written.
    void setKeepsResult(bool keeps) { keepsResult_ = keeps; }
    bool keepsResult() const { return keepsResult_; }
    // Counts an achievement's event; a replay watched counts nothing.
    void countProgress(const std::string& event, int count);
    bool isEndless() const { return endless_; }

    // --- called by the battle screen ------------------------------------------
    // `challenge` names one of the level's offered challenges (played with
    // the normal mode's parameters); an id it does not offer is logged and
    // the level is played without it.
    void loadLevel(int32_t index, GameMode mode, const std::string& challenge = std::string());
    void startGame();
    void update(float dt);
    void clear();
    void lock() {}
    void unlock() {}
    bool isGameStarted() const { return started_; }

    // --- units, the wave generator and events ---------------------------------
    void addUnit(const UnitPtr& unit) override;
    void createCreep(const std::string& name, RouteSubType subType, unsigned routeIndex, unsigned cost, float rate,
                     const eng::Color3B& color) override;
    void createCreep(const std::string& name, const Route& route, const eng::Vec2& location, unsigned cost, float rate,
                     const eng::Color3B& color);
    UnitPtr buildCreep(const std::string& name);
    UnitPtr buildTower(const std::string& name, unsigned level, const Unit* from = nullptr);
    bool eraseUnit(Unit* unit);
    void remove(Unit* unit);
    void preDeath(Unit* unit);
    void death(Unit* unit) override;
    UnitPtr getUnitByName(const std::string& name) override;
    void onPlayerDamaged(int amount);
    void onPredelayWave(const WaveInfo& wave, float delay) override;
    void onStartWave(const WaveInfo& wave) override;
    void onFinishWave() override { waveSent_ = true; }
    void onFinishWaves() override { allWavesSent_ = true; }
    bool checkGameFinished();
    void onFinishGame();
    int getMoneyLevel() const;
    void subMoneyLevel(int amount);
    void refreshRouteUnit();
    void refreshDynamicRoute(RoutePoint& point);
    void createPreloadedUnits(float dt);

    // --- targets and area effects ---------------------------------------------
    void refreshTargetsForTowers();
    void refreshTargetsForEnemies();
    bool checkAvailableTarget(Unit* candidate, Unit* attacker) const;
    bool checkAvailableTargetForEnemy(Unit* candidate, Unit* attacker) const;
    static bool checkTargetByUnitLayer(const Unit* candidate, const Unit* attacker);
    static bool checkTargetBySector(const Unit* candidate, const Unit* attacker);
    void getTargetsByRadius(std::vector<Unit*>& out, const eng::Vec2& centre, float radius) override;
    void applyDamageBySector(Unit* attacker) override;
    void applyHealingBySector(Unit* source);
    void createEffect(Unit* shooter, Unit* target, const std::string& description) override;
    void onDamageDealt(Unit* source, Unit* target, float damage, bool killed) override;
    void setTargetSearch(TargetSearch search) { targetSearch_ = search; }

    // --- routes ------------------------------------------------------------------
    // The lane a new creep of `layer` walks, shared by every creep sent on
    // it (null without a route of the layer), and a copy of it.
    std::shared_ptr<const Route> getRandomLane(UnitLayer layer, unsigned routeIndex, RouteSubType subType) const;
    Route getRandomRoute(UnitLayer layer, unsigned routeIndex, RouteSubType subType) const;
    bool checkPointOnRoute(const eng::Vec2& point, float maxDistance, UnitLayer layer, float* distance = nullptr) const;

    // --- towers, places and bonus items --------------------------------------------
    UnitPtr createTower(const std::string& name);
    UnitPtr upgradeTower(const UnitPtr& tower);
    // The player picks which creeps a built tower prefers (TargetMode.h);
    // false, changing nothing, for a unit that is no living registered
    // tower. An upgrade keeps the mode.
    bool setTargetMode(const UnitPtr& tower, TargetMode mode);
    // Whether the tower's mode changes what it aims at: it takes fewer
    // creeps than may be in range.
    static bool hasTargetChoice(const Unit& tower) { return tower.getMaxTargets() > 0; }
    void removeTower(const UnitPtr& tower);
    void killTower(Unit* tower);
    void activateTowerPlace(BattleTowerPlace* place);
    bool createBonusItem(const eng::Vec2& point, const std::string& name);
    // Told of every player operation that went through, whoever made it
    // (the menus, a bot, a replay): its name and words, by place name —
    // "build PLACE TOWER", "upgrade PLACE", "sell PLACE", "dig PLACE",
    // "bonus ITEM X Y". A battle's replay is recorded from it; a targeting
    // mode is noted here too, as "target PLACE MODE".
    std::function<void(const std::string& name, std::vector<std::string> words)> onOperation;

    // --- state, for the screen, tools and tests -----------------------------------
    const std::vector<UnitPtr>& getUnits() const { return units_; }
    const std::set<UnitPtr, ByIdentity>& getDyingUnits() const { return dying_; }
    const std::vector<UnitPtr>& getBases() const { return bases_; }
    const std::list<std::pair<float, UnitPtr>>& getPreloadedUnits() const { return preloaded_; }
    Unit* getRouteUnit() const { return routeUnit_.get(); }
    const FinishLevelParams& getFinishParams() const { return finish_; }
    bool getAllWavesSent() const { return allWavesSent_; }
    // The number of registered creeps.
    int countCreeps() const;
    // Every tower built in this battle with its damage and kills.
    const TowerTally& getTowerTally() const { return tally_; }

private:
    void loadLevelParams(const pugi::xml_node& params);
    void loadRoutes(const pugi::xml_node& routes, std::map<int, TripleRoute>& out);
    void loadTowerPlaces(const pugi::xml_node& places);
    void loadUnits(const pugi::xml_node& units, const std::map<int, TripleRoute>& routes);
    void placeCreep(const UnitPtr& unit);
    void dropBonusUnit(const std::string& name, const eng::Vec2& point, unsigned level);
    TowerPlaceDef placeOfTower(Unit* tower, bool readyToBuild) const;
    // Gives every registered non-creep (or creep) its targets.
    void searchTargets(bool forTowers);
    // Fills targets_ with the best `max` of the qualifying candidates by the
    // attacker's mode; the reference search ranks them all with a stable
    // sort, the indexed one keeps only the best and tests only those that
    // would enter them.
    void pickTargetsByMode(Unit& attacker, size_t max, bool reference);
    // A candidate's rank in the indexed search, from what this search has
    // already learnt of the registry position `k`.
    float rankAt(TargetMode mode, uint32_t k, const Unit& candidate, const Unit& attacker);

    // In declaration order of the design.
    std::list<std::pair<float, UnitPtr>> preloaded_;
    std::vector<UnitPtr> units_;
    std::set<UnitPtr, ByIdentity> dying_;
    std::vector<UnitPtr> bases_;
    UnitPtr routeUnit_;
    eng::Vec2 dynamicPoint_;
    std::vector<TripleRoute> creepRoutes_;
    // The lanes of the creep routes as the creeps walk them: main, left, right.
    std::vector<std::array<std::shared_ptr<const Route>, 3>> lanes_;
    FinishLevelParams finish_;
    GameMode gameMode_ = kGameModeNormal;
    int32_t levelIndex_ = 0;
    std::string levelMusic_;
    bool started_ = false;
    bool allWavesSent_ = false;
    bool waveSent_ = false;
    bool finished_ = false;
    int32_t stars_[3] = {0, 0, 0};
    float levelScore_ = 0;
    TowerTally tally_;
    ChallengeRules challenge_;
    std::optional<float> forcedDifficulty_;
    float difficulty_ = 1;
    bool keepsResult_ = true;
    bool endless_ = false;

    BattleScreen* screen_ = nullptr;
    std::vector<TowerPlaceDef> loadedPlaces_;
    TargetSearch targetSearch_ = TargetSearch::indexed;
    // Reused across frames and attackers.
    TargetIndex index_;
    std::vector<uint32_t> candidates_;
    std::vector<std::pair<float, uint32_t>> keyed_;
    // Per registry position, during one search: health and way left
    // (empty until a tower's mode asks; -1: not learnt yet).
    std::vector<float> healthAt_, wayAt_;
    Unit::TargetList targets_;
    std::vector<UnitPtr> snapshot_, deaths_, arrived_;
};
