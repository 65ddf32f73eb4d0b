/*
 * Turns menu callbacks into changes of the game's settings and redraws the window from the
 * settings themselves. A callback name is mapped to a setter, the setter writes the value and
 * saves the store, and checkState() then reads everything back and shows the matching items. The
 * window keeps no copy of a setting, so a new setter has to end with checkState() or the menu goes
 * on showing the old state. Starting progress over takes a separate path through a confirmation
 * dialog.
 */
#include "menus/SettingsLayer.h"

#include "battle/BattleSpeed.h"
#include "framework/SmartScene.h"
#include "data/UserData.h"
#include "engine/Director.h"
#include "engine/FontCache.h"
#include "framework/AudioEngine.h"
#include "framework/Language.h"
#include "framework/ScreenMode.h"
#include "framework/xmlLoader.h"
#include "dialogs/DialogConfirm.h"
#include "menus/MapScene.h"

namespace {

const char* const kUseFullscreen = "use_fullscreen";
const char* const kLanguagePrefix = "lang_";

bool isFullscreen() {
    // ScreenMode::isFullscreen is a function that may be unset, so it is tested before the call.
    // Without it the stored setting answers, and a store with no entry counts as fullscreen.
    if (ScreenMode::isFullscreen) return ScreenMode::isFullscreen();
    return UserData::shared().get(kUseFullscreen, true);
}

}  // namespace

eng::IntrusivePtr<SettingsLayer> SettingsLayer::create() { return eng::make<SettingsLayer>(); }

eng::IntrusivePtr<SettingsLayer> SettingsLayer::open() {
    // Only a SmartScene can take a pushed layer, so the cast also rejects a missing scene or one
    // of another kind.
    auto* scene = dynamic_cast<SmartScene*>(eng::Director::getInstance().getRunningScene());
    if (!scene) return nullptr;
    auto window = create();
    if (window) scene->pushLayer(window, true);
    return window;
}

bool SettingsLayer::init() {
    if (!LayerExt::init() || !NodeExt::init()) return false;
    NodeExt::load(kLayout);
    // Progress is started over from the map only, never under a battle.
    const bool onMap = dynamic_cast<MapScene*>(eng::Director::getInstance().getRunningScene()) != nullptr;
    // The button and its caption are separate nodes and have to be hidden together.
    if (eng::Node* item = getChildByPath("menu/clear")) item->setVisible(onMap);
    if (eng::Node* text = getChildByPath("panel/text_progress")) text->setVisible(onMap);
    checkState();
    return true;
}

void SettingsLayer::askToClear() {
    auto* scene = dynamic_cast<SmartScene*>(eng::Director::getInstance().getRunningScene());
    auto dialog = DialogConfirm::create(kClearDialog, "userdatadialog", false);
    if (!scene || !dialog) return;
    // The listener captures nothing from this window, so it works on the shared store and director
    // alone.
    dialog->listeners.add(objectId(), [](int answer) {
        if (answer == DialogConfirm::Yes) {
            // The cleared store is saved before the new map is created, so the map is built from
            // the fresh progress. Replacing the scene also drops the old map, which was built from
            // the former data.
            UserData::shared().clear();
            UserData::shared().save();
            if (auto map = MapScene::create()) eng::Director::getInstance().replaceScene(map);
        }
        return true;
    });
    scene->pushLayer(dialog, true);
}

MenuCallback SettingsLayer::get_callback_by_description(const std::string& name) {
    // An item shows the state it stands for and switches to the other one.
    if (name == "sound_on") return [this](eng::Ref*) { setSound(false); };
    if (name == "sound_off") return [this](eng::Ref*) { setSound(true); };
    if (name == "music_on") return [this](eng::Ref*) { setMusic(false); };
    if (name == "music_off") return [this](eng::Ref*) { setMusic(true); };
    if (name == "fullscreen_on") return [this](eng::Ref*) { setFullscreen(false); };
    if (name == "fullscreen_off") return [this](eng::Ref*) { setFullscreen(true); };
    if (name == "speed3") return [this](eng::Ref*) { setTripleSpeed(!UserData::shared().get(BattleSpeed::kTripleSetting, false)); };
    if (name == "clearud") return [this](eng::Ref*) { askToClear(); };
    // A match at position 0 means the name starts with the prefix: "lang_en" gives the code "en".
    // The code is copied into the callback because the name is only a reference.
    if (name.rfind(kLanguagePrefix, 0) == 0) {
        const std::string code = name.substr(std::string(kLanguagePrefix).size());
        return [this, code](eng::Ref*) { setLanguage(code); };
    }
    return LayerExt::get_callback_by_description(name);
}

void SettingsLayer::setSound(bool on) {
    AudioEngine::shared().soundEnabled(on);
    UserData::shared().save();
    checkState();
}

void SettingsLayer::setMusic(bool on) {
    AudioEngine::shared().musicEnabled(on);
    UserData::shared().save();
    checkState();
}

void SettingsLayer::setFullscreen(bool on) {
    // With a screen mode function installed the change is left to it; otherwise the setting and
    // the "fullscreen" macro are written here.
    if (ScreenMode::setFullscreen) {
        ScreenMode::setFullscreen(on);
    } else {
        UserData::shared().write(kUseFullscreen, on);
        UserData::shared().save();
        xmlLoader::macros::set("fullscreen", on ? "on" : "off");
    }
    checkState();
}

void SettingsLayer::setTripleSpeed(bool on) {
    UserData::shared().write(BattleSpeed::kTripleSetting, on);
    UserData::shared().save();
    checkState();
}

void SettingsLayer::setLanguage(const std::string& code) {
    // Picking the language in use ends here, which spares the font atlases a needless purge.
    if (code == Language::shared().getCurrentLanguage()) return;
    // Texts of the new language need glyphs the old atlases may lack.
    eng::FontCache::getInstance().purge();
    Language::shared().set(code);
    UserData::shared().save();
    checkState();
}

// Exactly one of the two items is visible when both exist; each is looked up on its own, so either
// may be missing.
void SettingsLayer::showPair(const std::string& name, bool on) {
    if (eng::Node* item = getChildByPath("menu/" + name + "_on")) item->setVisible(on);
    if (eng::Node* item = getChildByPath("menu/" + name + "_off")) item->setVisible(!on);
}

void SettingsLayer::checkState() {
    showPair("sound", AudioEngine::shared().isSoundEnabled());
    showPair("music", AudioEngine::shared().isMusicEnabled());
    showPair("fullscreen", isFullscreen());
    if (eng::Node* mark = getChildByPath("menu/speed3/current"))
        mark->setVisible(UserData::shared().get(BattleSpeed::kTripleSetting, false));
    const std::string current = Language::shared().getCurrentLanguage();
    if (eng::Node* menu = getChildByName("menu")) {
        for (const auto& item : menu->getChildren()) {
            // Other menu items may have a "current" child too, as "speed3" does, so those without
            // the language prefix are left alone.
            if (item->getName().rfind(kLanguagePrefix, 0) != 0) continue;
            if (eng::Node* mark = item->getChildByName("current"))
                mark->setVisible(item->getName() == kLanguagePrefix + current);
        }
    }
}
