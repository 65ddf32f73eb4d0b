#pragma once
// ScreenBot: lets the simulator's greedy bot play the real battle screen.
// It offers the bot the running battle (GameLayer::getInstance()) as its
// table: building selects the place and asks the board to build, as the
// build menu does; upgrading and digging are the tower and dig menus' board
// calls; waves are called without the early-call bonus, as the simulator
// calls them, so a seeded run gives the simulator's per-wave lines. Those
// lines are kept here too.
//
//   ScreenBot bot;   // then, once per frame before the battle's update:
//   bot.tick();
#include <cstdint>
#include <string>
#include <vector>

#include "battle/sim/BattleSim.h"
#include "battle/sim/BotTable.h"
#include "battle/sim/GreedyBot.h"

class GameLayer;

class ScreenBot : public BotTable {
public:
    // Follows the battle that runs now; a new battle (a restart, the next
    // level) starts a new game for the bot and new lines.
    void tick();

    const std::vector<SimWaveLine>& lines() const { return lines_; }
    bool finished() const { return finished_; }
    // The lines as `palisade-tool sim` prints them.
    std::string linesText() const;

    GameBoard& board() override;
    std::vector<BattleTowerPlace*> placeList() override;
    std::vector<std::string> excludedTowers() override;
    float time() const override;
    bool callWave() override;
    bool build(BattleTowerPlace* place, const std::string& family) override;
    bool upgrade(const GameBoard::UnitPtr& tower) override;
    bool dig(BattleTowerPlace* place) override;

private:
    void closeWave();

    GreedyBot bot_;
    GameLayer* layer_ = nullptr;
    uint64_t layerId_ = 0;
    std::vector<SimWaveLine> lines_;
    int waveNumber_ = 0;
    int killsBefore_ = 0, leakedBefore_ = 0;
    bool finished_ = false;
    int wavesSurvived_ = -1;  // an endless level's result, once finished
};
