/*
 * Builds a battle scene from a level or a replay, then passes the unit count to the game layer.
 * The layer is found through its global instance, so the scene is created first; without a layer
 * the count is dropped.
 */
#include "menus/BattleLauncher.h"

#include "gamescene/GameLayer.h"
#include "gamescene/GameScene.h"

eng::IntrusivePtr<eng::Scene> createBattleScene(int levelIndex, GameMode mode, uint64_t unitCount,
                                                const std::string& challenge) {
    auto scene = GameScene::create(levelIndex, mode, challenge);
    if (!scene) return nullptr;
    if (GameLayer* layer = GameLayer::getInstance()) layer->setCountUnitsOnLevel(unsigned(unitCount));
    return scene;
}

eng::IntrusivePtr<eng::Scene> createReplayScene(const Replay& replay, uint64_t unitCount) {
    auto scene = GameScene::createReplay(replay);
    if (!scene) return nullptr;
    if (GameLayer* layer = GameLayer::getInstance()) layer->setCountUnitsOnLevel(unsigned(unitCount));
    return scene;
}
