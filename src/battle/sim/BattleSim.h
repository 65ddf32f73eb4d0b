#pragma once
// BattleSim: plays one level headless, as fast as it can, with a player
// that decides what to build (a bot or a scripted plan). Every run starts
// from an empty save in a scratch directory, or from a copy of a player's
// save (its progress, tower upgrades and gear), so runs do not depend on
// each other and never change the player's files, and a seed replays a run
// exactly.
//
//   GreedyBot bot;
//   SimResult r = runBattle({.level = 2, .mode = kGameModeNormal, .seed = 7}, bot);
//   r.won, r.stars, r.waves[0].leaked ...
#include <cstdint>
#include <string>
#include <vector>

#include "battle/GameBoard.h"
#include "battle/GameMode.h"
#include "battle/HeadlessBattleScreen.h"
#include "battle/sim/BotTable.h"
#include "battle/sim/SimObserver.h"

struct SimOptions {
    int level = 0;
    GameMode mode = kGameModeNormal;
    uint32_t seed = 1;
    float dt = 1.f / 30;      // battle seconds per frame
    float maxTime = 3600;     // a level still running after this is lost
    // The map size; the battle screen's background is at least this big and
    // grows to hold every route point and place with a margin.
    eng::Size gameArea{2048, 1536};
    // Play as a player who has won every campaign level below this one
    // (alternately with three and two stars): towers those levels open are
    // open, and the dynamic difficulty sees that record.
    bool campaignProgress = true;
    // A save directory to start from instead ("savedata.dat" and its copy
    // are copied, never written); its progress replaces campaignProgress.
    std::string fromSave{};
    // Told of creeps, builds and waves as the battle plays (not owned).
    SimObserver* observer = nullptr;
    // One of the level's challenges to play (normal mode); empty for none.
    std::string challenge{};
};

// What one wave's period (from its start to the next wave's start, or to
// the end of the level) left behind.
struct SimWaveLine {
    int wave = 0;  // from 1
    int lives = 0;
    int money = 0;
    int kills = 0;
    int leaked = 0;
};

struct SimResult {
    bool won = false;
    bool finished = false;  // false: stopped at the time limit
    int stars = 0;
    int lives = 0;
    int gold = 0;  // the campaign's award for the result
    int wavesSurvived = -1;  // an endless level's result; -1 on other levels
    float battleTime = 0;
    long frames = 0;
    std::vector<SimWaveLine> waves;
    // The gear on the tower types, "tower kind level" (runs from a save).
    std::vector<std::string> gear;
};

// The screen of a simulated battle: counts kills and the creeps that got
// through.
class SimScreen : public HeadlessBattleScreen {
public:
    void onCreateUnit(Unit* unit) override;
    void onDeathUnit(Unit* unit) override;
    void removeObject(eng::Node* node) override;
    int kills = 0;
    int leaked = 0;
    SimObserver* observer = nullptr;
};

class BattleSim;

// Decides, every frame, what the player does.
class SimPlayer {
public:
    virtual ~SimPlayer() = default;
    virtual void start(BattleSim& sim) {}
    virtual void act(BattleSim& sim) = 0;
};

class BattleSim : public BotTable {
public:
    explicit BattleSim(const SimOptions& options);
    ~BattleSim() override;
    BattleSim(const BattleSim&) = delete;
    BattleSim& operator=(const BattleSim&) = delete;

    SimResult run(SimPlayer& player);

    GameBoard& board() override { return board_; }
    std::vector<BattleTowerPlace*> placeList() override;
    std::vector<std::string> excludedTowers() override { return screen_.excluded; }
    SimScreen& screen() { return screen_; }
    const SimOptions& options() const { return options_; }
    // The current wave number (from 1; 0 before the first) and the battle
    // time since it started.
    int waveNumber() const { return waveNumber_; }
    float waveTime() const { return time_ - waveStart_; }
    float time() const override { return time_; }
    // The battle steps made so far.
    long frame() const { return frame_; }
    // The battle's speed (the speed buttons): each step is dt times the rate.
    void setRate(float rate) { rate_ = rate; }
    // Calls the announced wave, if one waits.
    bool callWave() override;

    // Player actions; each false when it could not be done.
    bool build(BattleTowerPlace* place, const std::string& family) override;
    bool upgrade(const GameBoard::UnitPtr& tower) override;
    bool sell(const GameBoard::UnitPtr& tower);
    bool dig(BattleTowerPlace* place) override;
    bool bonus(const eng::Vec2& point, const std::string& item);
    // The registered tower standing on the place of that name.
    GameBoard::UnitPtr towerOn(const std::string& placeName) const;
    BattleTowerPlace* place(const std::string& name) const;

private:
    void step();
    void prepareProgress();
    void fitGameArea();

    SimOptions options_;
    std::string scratch_;
    std::string oldWritable_;
    SimScreen screen_;
    GameBoard board_;
    int waveNumber_ = 0;
    float time_ = 0;
    float waveStart_ = 0;
    long frame_ = 0;
    float rate_ = 1;
};

// Runs one battle in a fresh simulation.
SimResult runBattle(const SimOptions& options, SimPlayer& player);
