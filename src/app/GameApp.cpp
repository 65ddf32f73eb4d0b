/*
 * Starts the game and then keeps its window mode, search paths and sound settings in step with the
 * user's save. The launch runs its steps in a set order, because later ones read what earlier ones
 * left: the search paths serve the XML loading, and the window title needs the language table.
 * After that, control comes in through hooks set along the way: the language observer rebuilds the
 * paths, the audio hooks read and write the save, and a change of screen mode is stored and passed
 * on to the listeners.
 */
#include "app/GameApp.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "app/DesktopKeys.h"
#include "app/GameTypes.h"
#include "menus/SceneBuilder.h"
#include "framework/SmartScene.h"
#include "app/SplashScene.h"
#include "data/ScoreCounter.h"
#include "data/DataBase.h"
#include "data/LevelParams.h"
#include "data/UserData.h"
#include "data/kxTowersInfo.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "engine/UserDefault.h"
#include "framework/AudioEngine.h"
#include "framework/EventScene.h"
#include "framework/Language.h"
#include "framework/ParamCollection.h"
#include "framework/xmlLoader.h"
#include "inventory/GearsBase.h"
#include "inventory/InventoryGear.h"
#include "inventory/InventoryNotices.h"
#include "inventory/TowerEquipment.h"
#include "dialogs/ItemShop.h"
#include "gamescene/TutorialManager.h"
#include "menus/LevelLoadingScene.h"
#include "menus/TitleLayer.h"
#include "quests/QuestManager.h"
#include "app/ServiceLinks.h"
#include "services/kxStatistic.h"

namespace {

const char* const kUseFullscreen = "use_fullscreen";
const char* const kTitleKey = "product_title";

// Gives null when the title layer cannot be made, so callers test the result before showing it.
eng::IntrusivePtr<SmartScene> createTitleScene() {
    auto title = TitleLayer::create();
    return title ? SmartScene::create(title) : nullptr;
}

}  // namespace

GameApp::GameApp() {
    std::srand(unsigned(std::time(nullptr)));
    // The screens read and switch the screen mode through the application
    // while there is one.
    ScreenMode::isFullscreen = [] { return getInstance()->isFullscreen(); };
    // The hook looks the application up at each call instead of holding a pointer to this object.
    ScreenMode::setFullscreen = [](bool on) { getInstance()->setFullscreen(on); };
}

GameApp::~GameApp() {
    // The object still counts as a GameApp inside this body, so the cast in getInstance() works.
    // When another application is current, the hooks are left alone, as they act on that one.
    if (getInstance() == this) {
        ScreenMode::isFullscreen = nullptr;
        ScreenMode::setFullscreen = nullptr;
    }
    // The observer added in prepare() captures this, so it has to go before the object does.
    Language::observer().remove(0);
    if (desktopKeys_) eng::Director::getInstance().getEventDispatcher().removeEventListener(desktopKeys_.get());
}

bool GameApp::applicationDidFinishLaunching() {
    // The profile chosen last is in use before anything reads progress.
    UserData::shared().restoreProfile();
    // The paths come before the XML values, because ini/sounds.xml is looked up through them. The
    // language table may not exist yet, in which case its folder is added by the second call in
    // prepare().
    configurePath();
    loadXmlValues();
    registration();
    prepare();
    initWindow();
    // The frame size is read after the window step, so the design resolution fits the window just
    // opened.
    applicationScreenSizeChanged(eng::Director::getInstance().getFrameSize());
    auto& dispatcher = eng::Director::getInstance().getEventDispatcher();
    // A repeated launch keeps a listener that is still registered, so a key does not act twice; if
    // the dispatcher no longer has it, a new one is made.
    if (!desktopKeys_ || !dispatcher.hasEventListener(desktopKeys_.get())) {
        desktopKeys_ = DesktopKeys::createListener();
        dispatcher.addEventListenerWithFixedPriority(desktopKeys_, DesktopKeys::kPriority);
    }
    startScene();
    return true;
}

GameApp* GameApp::getInstance() { return dynamic_cast<GameApp*>(eng::Application::getInstance()); }

bool GameApp::isFullscreen() const {
    const eng::WindowHost* host = getWindowHost();
    if (host && host->hasWindow()) return host->isFullscreen();
    return UserData::shared().get(kUseFullscreen, true);
}

void GameApp::setFullscreen(bool on) {
    // Without a window host the choice is still stored and announced.
    if (eng::WindowHost* host = getWindowHost()) host->setFullscreen(on);
    applicationFullscreenChanged(on);
}

void GameApp::configurePath() {
    const std::string language = Language::isCreated() ? Language::shared().getCurrentLanguage() : std::string();
    // The list is built anew on each call, so the folder of the previous language drops out. With
    // a language "en" it is "pc", "en", ""; with none it is "pc", "".
    std::vector<std::string> paths{"pc"};
    if (!language.empty()) paths.push_back(language);
    paths.push_back("");
    eng::FileUtils::getInstance().setSearchPaths(paths);
}

void GameApp::loadXmlValues() {
    ParamCollection sounds;
    xmlLoader::load(&sounds, "ini/sounds.xml");
    for (const auto& [name, value] : sounds) xmlLoader::macros::set(name, value);

    xmlLoader::macros::set("sound_dir", "audio/sound/");
    xmlLoader::macros::set("sound_ext", ".ogg");
    xmlLoader::macros::set("music_dir", "audio/music/");
    xmlLoader::macros::set("music_ext", ".ogg");
    xmlLoader::macros::set("MOBILE_visible", "no");
    xmlLoader::macros::set("PLATFORM_PC", "yes");
    xmlLoader::macros::set("PLATFORM_MOBILE", "no");
    // This is only the starting value; applicationFullscreenChanged() keeps the macro current
    // later on.
    xmlLoader::macros::set("fullscreen", UserData::shared().get(kUseFullscreen, true) ? "on" : "off");
    ItemShop::initializeMacroses();
}

void GameApp::registration() { registerGameTypes(); }

void GameApp::prepare() {
    // "@" in any text is the coin, so prices and awards read "@ 180".
    eng::FontCache::getInstance().pictureGlyphs().set(kCoinCharacter, kCoinPicture);
    // The results of these calls are not used: each is made so that the singleton is built now, in
    // this order, and not at some first use later.
    UserData::shared();
    saveFailureNotice_.attach();
    ScoreCounter::shared();
    LevelParams::shared();
    Language::shared();
    kxTowersInfo::shared();
    InventoryGear::shared();
    TowerEquipment::shared();
    GearsBase::shared();
    DataBase::shared();
    QuestManager::shared();
    // The manager is given the address of a member, which is valid only as long as this
    // application object lives.
    TutorialManager::shared().setGearStock(&gearStock_);
    // The inventory screens report their moments to the tutorial.
    InventoryNotices::tutorial = [](const std::string& event) { TutorialManager::shared().dispatch(event); };

    EventScene::GetScene = buildScene;
    connectServices();

    // The save is the one home of both sound switches: changes are written to it and the engine
    // asks it for the state, with on as the default.
    AudioEngine::SoundEnableChanged.add(0, [](bool on) { UserData::shared().write("sound_enabled", on); });
    AudioEngine::MusicEnableChanged.add(0, [](bool on) { UserData::shared().write("music_enabled", on); });
    AudioEngine::IsSoundEnabled = [] { return UserData::shared().get("sound_enabled", true); };
    AudioEngine::IsMusicEnabled = [] { return UserData::shared().get("music_enabled", true); };

    // The language folder in the search paths follows the chosen language.
    Language::observer().add(0, [this] { configurePath(); });
    // The language table exists by now, so this call brings its folder into the paths.
    configurePath();
}

void GameApp::initWindow() {
    eng::UserDefault::getInstance().flush();
    const std::string title = Language::shared().string(kTitleKey);
    const bool fullscreen = forcedFullscreen_.value_or(UserData::shared().get(kUseFullscreen, true));
    eng::WindowHost* host = getWindowHost();
    // A window that is already open is kept, so a repeated launch does not open a second one.
    if (host && !host->hasWindow()) host->openWindow(title, fullscreen);
}

void GameApp::startScene() {
    auto& director = eng::Director::getInstance();
    // A replay goes before a start level, and either of them before splash and title.
    if (startReplay_) {
        if (auto loading = LevelLoadingScene::create(*startReplay_)) director.runWithScene(loading);
        return;
    }
    if (startLevel_) {
        if (auto loading = LevelLoadingScene::create(startLevel_->first, startLevel_->second, startChallenge_))
            director.runWithScene(loading);
        return;
    }
    // With a splash running, the title is pushed on top by the callback. When the splash is
    // skipped or cannot be made, the title is run as the first scene below.
    auto splash = skipSplash_ ? nullptr : SplashScene::create("publisher", [] {
        if (auto title = createTitleScene()) eng::Director::getInstance().pushScene(title);
    });
    if (splash) {
        director.runWithScene(splash);
        return;
    }
    if (auto title = createTitleScene()) director.runWithScene(title);
}

void GameApp::applicationDidEnterBackground() {
    kxStatistic::onApplicationDidClosed();
    eng::Director::getInstance().stopAnimation();
    AudioEngine::shared().pauseAllEffects();
    AudioEngine::shared().pauseMusic();
}

void GameApp::applicationWillEnterForeground() {
    kxStatistic::onApplicationDidOpened();
    eng::Director::getInstance().startAnimation();
    AudioEngine::shared().resumeAllEffects();
    AudioEngine::shared().resumeMusic();
}

eng::Size GameApp::designSizeForFrame(const eng::Size& frame) {
    // A frame without area, as when there is no window, gets the standard size and avoids a
    // division by zero.
    if (frame.width <= 0 || frame.height <= 0) return eng::Size(1920, 1080);
    // A frame of 1920 x 1080 gives width 1920 and one of 1024 x 768 gives 1440; 3440 x 1440 would
    // give 2580 and is held at 2520.
    return eng::Size(std::min(frame.width / frame.height * 1080.0f, 2520.0f), 1080.0f);
}

void GameApp::applicationScreenSizeChanged(const eng::Size& frame) {
    const eng::Size design = designSizeForFrame(frame);
    eng::Director::getInstance().setDesignResolutionSize(design.width, design.height, eng::ResolutionPolicy::ShowAll);
}

void GameApp::applicationFullscreenChanged(bool fullscreen) {
    // The choice is saved at once, and the macro is set before the listeners are told, so a layout
    // they load in response sees the new mode.
    UserData::shared().write(kUseFullscreen, fullscreen);
    UserData::shared().save();
    xmlLoader::macros::set("fullscreen", fullscreen ? "on" : "off");
    FullscreenChanged.pushevent(fullscreen);
}
