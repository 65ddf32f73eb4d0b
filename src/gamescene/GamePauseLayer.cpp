/*
 * Builds a window from a layout file and connects its menu items to the audio engine and the
 * running battle scene. Loading comes first, then the switch nodes are looked up by path and kept,
 * and the key list, restart cost and switch looks are filled in. The audio engine holds the music
 * and sound settings: a switch changes them there, and gp_checkAudio() reads them back to choose
 * what is shown. Restart and quit are handed to the running GameScene and do nothing to it when
 * there is none. Nodes the layout leaves out are skipped, so different layouts can share the
 * class.
 */
#include "gamescene/GamePauseLayer.h"

#include "framework/SmartScene.h"
#include "data/LevelParams.h"
#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Label.h"
#include "engine/TextureCache.h"
#include "framework/AudioEngine.h"
#include "framework/KeyTable.h"
#include "framework/Language.h"
#include "framework/ScreenAnchor.h"
#include "framework/ValueConvert.h"
#include "gamescene/GameLayer.h"
#include "gamescene/GameScene.h"

namespace {

// Shows `on` and hides `off` when the switch is on, the reverse otherwise.
void showPair(eng::Node* on, eng::Node* off, bool enabled) {
    // Either node may be null when the layout has only one of the two; the other is still
    // switched.
    if (on) on->setVisible(enabled);
    if (off) off->setVisible(!enabled);
}

}  // namespace

eng::IntrusivePtr<GamePauseLayer> GamePauseLayer::create(const std::string& path) {
    return eng::make<GamePauseLayer>(path);
}

GamePauseLayer::~GamePauseLayer() {
    // The observer was added under this same id and its callback holds a bare pointer to the
    // window. Left in place, the next change of language would call into a destroyed object.
    Language::observer().remove((long long)objectId());
    eng::TextureCache::getInstance().removeUnusedTextures();
}

// Fails only when the base layer does; a missing node or label does not stop the window from
// opening.
bool GamePauseLayer::init(const std::string& path) {
    if (!LayerExt::init()) return false;
    // Centred, and centred again after a resize.
    screenAnchor::place(*this, ScreenPoint{{0.5f, 0.5f}, {}});
    setContentSize(eng::Size(0, 0));
    // The back key resumes the battle rather than just closing the window.
    setDispatchKeyBack(false);
    auto keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](eng::KeyCode key, eng::Event* event) { onKeyReleased(key, event); };
    // The listener is tied to this node's place in the scene graph, and its callback uses the
    // window without owning it.
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    // Must come before the lookups below, which find the children that the layout creates.
    NodeExt::load(path);

    musicOn_ = getChildByPath("menu/music_on");
    musicOff_ = getChildByPath("menu/music_off");
    soundOn_ = getChildByPath("menu/sound_on");
    soundOff_ = getChildByPath("menu/sound_off");
    textMusicOn_ = getChildByPath("text_music_on");
    textMusicOff_ = getChildByPath("text_music_off");
    textSoundOn_ = getChildByPath("text_sound_on");
    textSoundOff_ = getChildByPath("text_sound_off");

    showKeys();
    // The key list is written by the code, so it follows a change of
    // language (from the settings window over this one) itself.
    Language::observer().add((long long)objectId(), [this] { showKeys(); });

    // The cost is written only when the layout has the label and a battle exists. Otherwise the
    // text from the layout stays.
    if (auto* cost = dynamic_cast<eng::Label*>(getChildByPath("menu/restart/cost"))) {
        if (GameLayer* battle = GameLayer::getInstance()) {
            const GameBoard& board = battle->getGameBoard();
            const int level = board.getCurrentLevelIndex();
            const bool hard = board.getGameMode() == kGameModeHard;
            // A negative index means no level and shows 0. The test also keeps such an index out
            // of the unsigned conversion, where -1 would become a huge level number.
            cost->setString(toStr(level >= 0 ? (long long)LevelParams::shared().getFuel(uint64_t(level), hard) : 0LL));
        }
    }
    gp_checkAudio();
    return true;
}

void GamePauseLayer::onEnter() { LayerExt::onEnter(); }

void GamePauseLayer::showKeys() {
    auto* list = dynamic_cast<eng::Label*>(getChildByPath("keys/list"));
    if (!list) return;
    std::string text;
    // The line break goes before each line once there is text, so two lines "a" and "b" give one
    // break between them and none at the end.
    for (const std::string& line : KeyTable::shared().describe()) text += (text.empty() ? "" : "\n") + line;
    list->setString(text);
}

void GamePauseLayer::onKeyReleased(eng::KeyCode key, eng::Event*) {
    // A window that is no longer running ignores the key, so it does not resume a second time
    // after it has left the scene.
    if (key == eng::KeyCode::Back && isRunning()) gp_resume();
}

// An item is named after the state it shows, not the one it sets, which is why the "on" items pass
// false and the "off" items true. Names not listed here go to the base class.
MenuCallback GamePauseLayer::get_callback_by_description(const std::string& name) {
    if (name == "resume") return [this](eng::Ref* s) { cb_resume(s); };
    if (name == "restart") return [this](eng::Ref* s) { cb_restart(s); };
    if (name == "quit") return [this](eng::Ref* s) { cb_exit(s); };
    if (name == "music_on") return [this](eng::Ref* s) { cb_music(s, false); };
    if (name == "music_off") return [this](eng::Ref* s) { cb_music(s, true); };
    if (name == "sound_on") return [this](eng::Ref* s) { cb_sound(s, false); };
    if (name == "sound_off") return [this](eng::Ref* s) { cb_sound(s, true); };
    if (name == "settings")
        return [](eng::Ref*) {
            // Looked up at the tap, not when the callback is made, so a function installed later
            // still works; with none installed the tap does nothing.
            if (OpenSettings) OpenSettings();
        };
    return LayerExt::get_callback_by_description(name);
}

void GamePauseLayer::gp_checkAudio() {
    const bool music = AudioEngine::shared().isMusicEnabled();
    const bool sound = AudioEngine::shared().isSoundEnabled();
    showPair(musicOn_.get(), musicOff_.get(), music);
    showPair(soundOn_.get(), soundOff_.get(), sound);
    // A caption pair changes only when both captions are there.
    if (textMusicOn_ && textMusicOff_) showPair(textMusicOn_.get(), textMusicOff_.get(), music);
    if (textSoundOn_ && textSoundOff_) showPair(textSoundOn_.get(), textSoundOff_.get(), sound);
}

// The one way back into the battle for both the resume button and the back key, so the sound
// effects are resumed in either case.
void GamePauseLayer::gp_resume() {
    AudioEngine::shared().resumeAllEffects();
    LayerExt::disappearance(false);
}

void GamePauseLayer::cb_resume(eng::Ref*) { gp_resume(); }

void GamePauseLayer::cb_restart(eng::Ref*) {
    // Removal from the parent may drop the last reference to the window. This one keeps it alive
    // until the callback has returned, while the scene swaps its main layer.
    eng::IntrusivePtr<GamePauseLayer> self(this);
    removeFromParent(true);
    if (GameScene* scene = GameScene::running()) scene->restartLevel();
}

void GamePauseLayer::cb_exit(eng::Ref*) {
    // The window is not closed here: it goes away with the battle scene when the map replaces it.
    if (GameScene* scene = GameScene::running()) scene->exit();
}

void GamePauseLayer::cb_music(eng::Ref*, bool on) {
    // The setting changes first, because gp_checkAudio() reads the engine and would otherwise show
    // the old look.
    AudioEngine::shared().musicEnabled(on);
    gp_checkAudio();
}

void GamePauseLayer::cb_sound(eng::Ref*, bool on) {
    AudioEngine::shared().soundEnabled(on);
    gp_checkAudio();
}
