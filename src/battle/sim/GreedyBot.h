#pragma once
// GreedyBot: a simple player for the simulator. It calls every wave as soon
// as it is announced and spends whenever it can: a tower on the free place
// nearest to a route (the families taken in turn, in the catalogue's order,
// leaving out those the level excludes and those not yet opened), else the
// cheaper of digging the nearest locked place and upgrading its lowest
// tower nearest to a route. Every tower with a choice of targets is given
// `targetMode` (the standard order unless a caller sets another).
#include <string>
#include <vector>

#include "battle/sim/BattleSim.h"
#include "battle/sim/BotTable.h"

class GreedyBot : public SimPlayer {
public:
    void start(BattleSim& sim) override { start(static_cast<BotTable&>(sim)); }
    void act(BattleSim& sim) override { act(static_cast<BotTable&>(sim)); }
    // The same play on any table (the simulator's or the battle screen's).
    void start(BotTable& table);
    void act(BotTable& table);

    // Seconds of battle time between two decisions.
    float thinkInterval = 0.25f;
    TargetMode targetMode = TargetMode::standard;

private:
    float distanceToRoutes(BotTable& sim, const eng::Vec2& p) const;

    std::vector<std::string> families_;
    size_t next_ = 0;
    float nextThink_ = 0;
};
