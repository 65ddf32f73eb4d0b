#pragma once
// BattleScreen: what the game board asks of the battle screen that shows it:
// scenery, tower places, wave icons and markers, the units' nodes, hit
// visuals and the end of the level. The game layer implements it for play;
// HeadlessBattleScreen implements it for tests and the simulator.
#include <functional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "battle/BattleTowerPlace.h"
#include "battle/FinishLevelParams.h"
#include "battle/RoutePoint.h"
#include "battle/TowerPlaceDef.h"
#include "battle/WaveInfo.h"
#include "data/UnitLayer.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

class GameBoard;
class Unit;

class BattleScreen {
public:
    virtual ~BattleScreen() = default;

    // Builds the scenery from the level's document element and ends by
    // calling board.startGame().
    virtual void loadLevel(GameBoard& board, int levelIndex, const pugi::xml_node& level) = 0;
    // A new place; null when the position already lies in an existing place.
    virtual BattleTowerPlace* addTowerPlace(const TowerPlaceDef& definition) = 0;
    virtual void eraseTowerPlace(BattleTowerPlace* place) = 0;
    virtual BattleTowerPlace* getSelectedTowerPlace() = 0;
    virtual void excludeTower(const std::string& name) = 0;
    virtual void startGame() = 0;
    virtual void onStartGame() = 0;
    virtual void onStartWave(const WaveInfo& wave) = 0;
    virtual void onWaveFinished() = 0;
    virtual void createRoutesMarkers(const Route& route, UnitLayer layer) = 0;
    virtual void createIconForWave(const Route& route, const WaveInfo& wave, UnitLayer layer,
                                   const std::vector<std::string>& names, float delay) = 0;
    virtual void onPlayerDamaged() = 0;
    virtual void onCreateUnit(Unit* unit) = 0;
    virtual void addObject(eng::Node* node, int z) = 0;
    virtual void removeObject(eng::Node* node) = 0;
    virtual void onDeathUnit(Unit* unit) = 0;
    virtual void onDeathCanceled(Unit* unit) = 0;
    virtual bool isLevelFinishedAllowed() = 0;
    virtual void onFinishGame(const FinishLevelParams& params) = 0;
    // The size of the battle map; (0, 0) is its lower left corner.
    virtual eng::Size getGameArea() const = 0;
    virtual void createEffect(Unit* shooter, Unit* target, const std::string& description) = 0;
    virtual void createSubMoneyNode(int amount, const eng::Vec2& point) = 0;
    // Runs `fn` after `delay` seconds of battle time (a delay action on the screen).
    virtual void runDelayed(float delay, std::function<void()> fn) = 0;
    // A named moment for the tutorial ("level_upgradetower").
    virtual void dispatchTutorial(const std::string& event) = 0;
};
