/*
 * Builds the battle scene around a GameLayer, starts its level and can start it again in place. A
 * normal battle and a replay share init(); a replay only stores its seed and difficulty
 * beforehand. init() and restartLevel() follow the same order: new layer, scores node, seed,
 * difficulty, whether the result is kept, and then the level load, which must come last because it
 * depends on what was set before it.
 */
#include "gamescene/GameScene.h"

#include <chrono>
#include <cstdlib>

#include "engine/Director.h"
#include "framework/AudioEngine.h"
#include "framework/ScreenAnchor.h"
#include "gamescene/BattleResources.h"
#include "framework/CosmeticRandom.h"
#include "gamescene/GameLayer.h"
#include "gamescene/ReplayPlayback.h"
#include "gamescene/ScoresNode.h"
#include "gamescene/TutorialManager.h"

eng::IntrusivePtr<GameScene> GameScene::create(int levelIndex, GameMode mode, const std::string& challenge) {
    eng::IntrusivePtr<GameScene> scene(new GameScene());
    if (!scene->init(levelIndex, mode, challenge)) return nullptr;
    return scene;
}

eng::IntrusivePtr<GameScene> GameScene::createReplay(const Replay& replay) {
    eng::IntrusivePtr<GameScene> scene(new GameScene());
    // Set before init(), which reads both while it loads the level. Set later, the battle would
    // start from another seed and difficulty.
    scene->replaySeed_ = replay.seed;
    scene->replayDifficulty_ = replay.difficulty;
    // A recorded challenge of "none" becomes the empty string, which is how init() is told that
    // there is no challenge.
    if (!scene->init(replay.level, replay.mode, replay.challenge == "none" ? std::string() : replay.challenge)) return nullptr;
    scene->playback_ = std::make_unique<ReplayPlayback>(replay);
    // A replay watched teaches nothing and counts no lesson.
    TutorialManager::shared().setQuiet(true);
    return scene;
}

GameScene::~GameScene() {
    // playback_ still exists here, since members are destroyed after this body. It is set only
    // together with the quiet mode, so a normal battle or a replay that failed to build leaves the
    // tutorials alone.
    if (playback_) TutorialManager::shared().setQuiet(false);
}

// The seed is the given one, else the fixed one from setBattleSeed(), else one from the clock.
// With 7 given and 9 fixed, the battle starts from 7.
void GameScene::seedBattle(std::optional<unsigned> seed) {
    // Every battle is seeded, so that its replay can start it the same way.
    if (!seed) seed = battleSeed_;
    // The mask keeps the low 31 bits, so the seed also fits a signed int without turning negative.
    if (!seed) seed = unsigned(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff);
    std::srand(*seed);
    if (gameLayer_) gameLayer_->setBattleSeed(*seed);
}

GameScene* GameScene::running() { return dynamic_cast<GameScene*>(eng::Director::getInstance().getRunningScene()); }

bool GameScene::init(int levelIndex, GameMode mode, const std::string& challenge) {
    loadBattleResources();
    levelIndex_ = levelIndex;
    mode_ = mode;
    gameLayer_ = GameLayer::create();
    if (!gameLayer_ || !SmartScene::init(gameLayer_)) return false;
    setShadowResource("images::gamescene/square.png");
    addScoresNode();
    // Needs the layer, which is told the seed, and must precede loadLevel() so that draws made
    // while loading repeat too.
    seedBattle(replaySeed_);
    gameLayer_->getGameBoard().forceDifficulty(replayDifficulty_);
    // Only a replay has a stored difficulty, so its presence marks one, even at the value 0. A
    // watched battle does not keep its result.
    gameLayer_->getGameBoard().setKeepsResult(!replayDifficulty_);
    gameLayer_->getGameBoard().loadLevel(levelIndex, mode, challenge);
    playBattleMusic(3);
    return true;
}

void GameScene::addScoresNode() {
    scoresNode_ = ScoresNode::create();
    if (!scoresNode_) return;
    // The top left corner of the screen, whatever its size.
    screenAnchor::place(*scoresNode_, ScreenPoint{{0, 1}, {}});
    addChild(scoresNode_, 9);
}

void GameScene::playBattleMusic(int lastTrack) {
    std::string music = gameLayer_ ? gameLayer_->getGameBoard().getLevelMusic() : std::string();
    // The draw comes from the cosmetic generator: the battle's own draws
    // must not depend on the music.
    if (music.empty()) music = "music_battle" + std::to_string(CosmeticRandom::range(1, lastTrack));
    AudioEngine::shared().playMusic("##" + music + "##", true);
}

void GameScene::restartLevel() {
    if (!gameLayer_) return;
    TutorialManager::shared().recreate();
    // A negative index means the board holds no level, so the one the scene was made with is used.
    // This and the values below are read before the old layer is cleared and replaced.
    const int level = gameLayer_->getGameBoard().getCurrentLevelIndex() >= 0 ? gameLayer_->getGameBoard().getCurrentLevelIndex()
                                                                               : levelIndex_;
    const GameMode mode = gameLayer_->getGameBoard().getGameMode();
    const std::string challenge = gameLayer_->getGameBoard().challenge();
    const unsigned units = gameLayer_->getCountUnitsOnLevel();
    gameLayer_->clear();
    if (scoresNode_) scoresNode_->removeFromParent();
    scoresNode_.reset();
    // Keeps the old layer alive until resetMainLayer() has put the new one in its place.
    eng::IntrusivePtr<GameLayer> old = gameLayer_;
    gameLayer_ = GameLayer::create();
    if (!gameLayer_) return;
    resetMainLayer(gameLayer_);
    old.reset();
    addScoresNode();
    gameLayer_->setCountUnitsOnLevel(units);
    // A replay starts again from its recorded seed. A normal battle gets a fresh one, unless a
    // fixed seed is set.
    seedBattle(replaySeed_);
    gameLayer_->getGameBoard().forceDifficulty(replayDifficulty_);
    gameLayer_->getGameBoard().setKeepsResult(!replayDifficulty_);
    gameLayer_->getGameBoard().loadLevel(level, mode, challenge);
    // A restart draws from the first two tracks only.
    playBattleMusic(2);
}

void GameScene::exit() {
    eng::IntrusivePtr<eng::Scene> map = BuildMap ? BuildMap() : nullptr;
    // With no map builder installed, or when it returns null, the battle scene simply stays.
    if (map) eng::Director::getInstance().replaceScene(map);
}

void GameScene::showVictoryLayer(const eng::IntrusivePtr<eng::Layer>& layer) {
    if (!layer) return;
    pushLayer(layer, true);
    // One above the scores node, which is added at 9, so normally 10; the same number is used when
    // there is no scores node.
    layer->setLocalZOrder(scoresNode_ ? scoresNode_->getLocalZOrder() + 1 : 10);
}
