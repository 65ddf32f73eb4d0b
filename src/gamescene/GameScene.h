#pragma once
// GameScene: the battle scene. Its main layer is the GameLayer; the scores
// node sits above it at z-order 9. It starts the level's board, plays the
// battle music, restarts the level in place and leads back to the map.
//
//   auto scene = GameScene::create(2, kGameModeNormal);
//   GameLayer::getInstance()->setCountUnitsOnLevel(total);
//   eng::Director::getInstance().replaceScene(scene);
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/SmartScene.h"
#include "battle/GameMode.h"

class GameLayer;
class ReplayPlayback;
class ScoresNode;
struct Replay;

class GameScene : public SmartScene {
public:
    // `challenge`: one of the level's challenges to play, empty for none.
    static eng::IntrusivePtr<GameScene> create(int levelIndex, GameMode mode,
                                               const std::string& challenge = std::string());
    // The running scene when it is a battle, else null.
    static GameScene* running();
    // With a seed, every battle starts the battle's random generator from
    // it right before its level loads, as the simulator does, so a seeded
    // battle replays exactly whatever ran before it (menus draw too).
    static void setBattleSeed(std::optional<unsigned> seed) { battleSeed_ = seed; }

    // The battle of a replay, played by its recorded operations; null when
    // the level cannot be built.
    static eng::IntrusivePtr<GameScene> createReplay(const Replay& replay);
    ~GameScene() override;

    using SmartScene::init;
    bool init(int levelIndex, GameMode mode, const std::string& challenge = std::string());
    // The replay being watched here, if any.
    ReplayPlayback* getReplayPlayback() const { return playback_.get(); }

    void restartLevel();
    // Back to the campaign map (nothing happens while there is none).
    void exit();
    // Builds the campaign map for exit(); the map's screens install it when
    // their types are booked at start-up.
    inline static std::function<eng::IntrusivePtr<eng::Scene>()> BuildMap;
    void showVictoryLayer(const eng::IntrusivePtr<eng::Layer>& layer);

    int getLevelIndex() const { return levelIndex_; }
    GameMode getGameMode() const { return mode_; }
    GameLayer* getGameLayer() const { return gameLayer_.get(); }
    ScoresNode* getScoresNode() const { return scoresNode_.get(); }

private:
    void addScoresNode();
    // The level's own music, or battle track 1 to `lastTrack` at random.
    void playBattleMusic(int lastTrack);
    // Starts the battle's generator from the given seed, or --seed's, or a
    // fresh one, and tells the layer which, before the level loads.
    void seedBattle(std::optional<unsigned> seed);

    inline static std::optional<unsigned> battleSeed_;

    int levelIndex_ = 0;
    GameMode mode_ = kGameModeNormal;
    eng::IntrusivePtr<GameLayer> gameLayer_;
    eng::IntrusivePtr<ScoresNode> scoresNode_;
    std::unique_ptr<ReplayPlayback> playback_;
    std::optional<unsigned> replaySeed_;
    std::optional<float> replayDifficulty_;
};
