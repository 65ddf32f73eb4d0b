/*
 * Plays a battle by simple rules from what the table shows. start() must run before act(), as it
 * fills the list of families; act() then runs every frame, calls waves, and at each thinking time
 * makes at most one purchase. Free places come first, and digging or upgrading is considered when
 * none is left. next_ carries the turn of the families from one purchase to the next.
 */
#include "battle/sim/GreedyBot.h"

#include <algorithm>
#include <limits>

#include "battle/RouteGeometry.h"
#include "battle/Unit.h"
#include "data/UserData.h"
#include "data/kxTowersInfo.h"

void GreedyBot::start(BotTable& sim) {
    std::vector<std::string> all;
    kxTowersInfo::shared().fetch(all);
    const std::vector<std::string> excluded = sim.excludedTowers();
    families_.clear();
    for (const std::string& name : all) {
        if (!kxTowersInfo::shared().isAvailabledForBuild(name)) continue;
        // The build menu refuses a tower the campaign has not opened yet.
        if (UserData::shared().tower_upgradeLevel(name) < 1) continue;
        if (std::find(excluded.begin(), excluded.end(), name) != excluded.end()) continue;
        families_.push_back(name);
    }
    next_ = 0;
    // A new battle's clock starts at 0; a time left from the last battle would keep the bot idle
    // until then.
    nextThink_ = 0;
}

// Without routes this is the largest float, which is not below act()'s starting distances, so no
// place is chosen.
float GreedyBot::distanceToRoutes(BotTable& sim, const eng::Vec2& p) const {
    float best = std::numeric_limits<float>::max();
    for (const TripleRoute& route : sim.board().getCreepsRoutes()) {
        const Route& lane = route.main;
        // The nearest point of the lane, ends included.
        for (size_t i = 0; i < lane.size(); ++i) {
            best = std::min(best, p.distance(lane[i].position));
            if (i > 0) best = std::min(best, distanse_pointToLineSegment(lane[i - 1].position, lane[i].position, p));
        }
    }
    return best;
}

void GreedyBot::act(BotTable& sim) {
    sim.callWave();
    if (sim.time() < nextThink_) return;
    nextThink_ = sim.time() + thinkInterval;
    if (families_.empty()) return;

    GameBoard& board = sim.board();
    if (targetMode != TargetMode::standard) {
        // A copy: the registry is not changed by a mode, but stays safe to walk.
        const std::vector<GameBoard::UnitPtr> units = board.getUnits();
        for (const auto& u : units)
            if (u->getType() == UnitType::tower && GameBoard::hasTargetChoice(*u) && u->getTargetMode() != targetMode)
                sim.setTargetMode(u, targetMode);
    }
    const int money = board.getMoneyLevel();
    BattleTowerPlace* freePlace = nullptr;
    BattleTowerPlace* lockedPlace = nullptr;
    float freeDistance = std::numeric_limits<float>::max(), lockedDistance = freeDistance;
    for (BattleTowerPlace* place : sim.placeList()) {
        const float d = distanceToRoutes(sim, place->getDefinition().position);
        if (place->getReadyToBuild() && d < freeDistance) {
            freeDistance = d;
            freePlace = place;
        } else if (!place->getReadyToBuild() && d < lockedDistance) {
            lockedDistance = d;
            lockedPlace = place;
        }
    }
    if (freePlace) {
        const std::string& family = families_[next_ % families_.size()];
        // The turn moves on only after a build, so the bot saves for the family whose turn it is;
        // with three families and next_ at 4 that is the one at index 1.
        if (int64_t(kxTowersInfo::shared().getCost(family, 1)) <= money && sim.build(freePlace, family)) ++next_;
        return;
    }

    // The lowest tower, nearest to a route first.
    GameBoard::UnitPtr lowest;
    float lowestDistance = 0;
    for (const auto& u : board.getUnits()) {
        if (u->getType() != UnitType::tower || u->getLevel() >= u->getMaxLevel() || u->getUnitFamilyName().empty()) continue;
        const float d = distanceToRoutes(sim, u->getPosition());
        // Level counts before distance: among level 2 at 40, level 1 at 90 and level 1 at 60, the
        // last is taken.
        if (!lowest || u->getLevel() < lowest->getLevel() || (u->getLevel() == lowest->getLevel() && d < lowestDistance)) {
            lowest = u;
            lowestDistance = d;
        }
    }
    const int64_t upgradeCost =
        lowest ? int64_t(kxTowersInfo::shared().getCost(lowest->getUnitFamilyName(), lowest->getLevel() + 1))
               : std::numeric_limits<int64_t>::max();
    const int64_t digCost = lockedPlace ? kxTowersInfo::shared().digCost() : std::numeric_limits<int64_t>::max();
    // Equal costs go to digging. With nothing to dig and nothing to upgrade both costs are the
    // int64 maximum, which no int of money reaches, so neither call gets a null.
    if (digCost <= upgradeCost) {
        if (digCost <= money) sim.dig(lockedPlace);
    } else if (upgradeCost <= money) {
        sim.upgrade(lowest);
    }
}
