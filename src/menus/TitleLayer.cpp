/*
 * Runs the title screen as a chain of timed steps: init() loads the layout and waits out the
 * appearance, loadResource() starts the loader, and its completion calls disappearance(), which
 * leads to the map or to waiting for the player. Two flags steer input: mapShown_ tells that a map
 * has been pushed at least once, and waiting_ that a tap or key may push one. pushMap() is the
 * single way to the map and clears waiting_; showWaiting() sets it. Loading the layout must come
 * first, since it collects the resource lists and the profile menu's description used later.
 */
#include "menus/TitleLayer.h"

#include "framework/SmartScene.h"
#include "data/UserData.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/FontCache.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchAllAtOnce.h"
#include "engine/FileUtils.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "framework/AudioEngine.h"
#include "framework/KeyTable.h"
#include "framework/kxMenuItem.h"
#include "framework/Language.h"
#include "framework/xmlLoader.h"
#include "framework/ValueConvert.h"
#include "framework/ScreenAnchor.h"
#include "framework/ValueSyntax.h"
#include "dialogs/DialogConfirm.h"
#include "framework/CosmeticRandom.h"
#include "menus/LayerLoader.h"
#include "menus/MapScene.h"
#include "dialogs/MenuHelpers.h"

namespace {
constexpr int kLoaderTag = 999;
constexpr int kPushMapTag = 998;
const char* const kProfilesMenu = "profiles";
const std::string kProfilePrefix = "userprofile:";
}

std::string TitleLayer::layoutPath() {
    const std::string localised =
        "ini/titlescene/" + Language::shared().getCurrentLanguage() + "/" + "layer_short.xml";
    if (eng::FileUtils::getInstance().isFileExist(localised)) return localised;
    return "ini/titlescene/layer_short.xml";
}

bool TitleLayer::init() {
    if (!eng::Layer::init()) return false;
    NodeExt::load(layoutPath());
    // Loading starts only after the appearance has had its time; the same length is used for the
    // delay as the event's actions take.
    const float delay = actionDuration(*this, "appearance", 1.0f);
    runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([this] { loadResource(); })));
    runEvent("appearance");
    AudioEngine::shared().playMusic(xmlLoader::macros::parse("##music_title##"));
    listen();
    return true;
}

void TitleLayer::onEnter() {
    eng::Layer::onEnter();
    // On the first entry no map has been shown and the loading chain is in charge. Later entries
    // mean the player has come back, and nothing is loaded again.
    if (mapShown_) showWaiting();
}

void TitleLayer::listen() {
    auto& dispatcher = eng::Director::getInstance().getEventDispatcher();
    auto touches = eng::EventListenerTouchAllAtOnce::create();
    // Only the first touch of the list is tested against the profile buttons.
    touches->onTouchesEnded = [this](const std::vector<eng::Touch*>& list, eng::Event*) {
        // A tap on a profile is that profile's choice, not "go on".
        if (!list.empty() && isOverProfiles(list.front()->getLocation())) return;
        // pushMap() clears waiting_, so a second tap right after the first cannot push another
        // map.
        if (waiting_ && isFront()) pushMap();
    };
    dispatcher.addEventListenerWithSceneGraphPriority(touches, this);
    auto keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](eng::KeyCode key, eng::Event* event) {
        // Keys do nothing during loading, under the map or under the exit question, the back key
        // included.
        if (!waiting_ || !isFront()) return;
        if (KeyTable::shared().is("back", key, KeyTable::modifiersOf(event))) askToQuit();
        else if (key == eng::KeyCode::Space || key == eng::KeyCode::Enter) pushMap();
    };
    dispatcher.addEventListenerWithSceneGraphPriority(keys, this);
}

// The loading is long done: the phrase now says how to go on.
void TitleLayer::showWaiting() {
    waiting_ = true;
    showProfiles();
    if (eng::Node* background = getChildByName("progressbarbg")) background->setVisible(false);
    if (auto* phrase = dynamic_cast<eng::Label*>(getChildByName("phrase"))) {
        phrase->stopAllActions();
        phrase->setString(Language::shared().string("title_tap_to_continue"));
        phrase->setOpacity(255);
        phrase->setVisible(true);
    }
}

bool TitleLayer::isFront() const {
    auto* scene = dynamic_cast<SmartScene*>(getParent());
    // The running scene differs from the parent while the map is on top. A parent that is no
    // SmartScene has no groups to count, so being the running scene is enough there.
    return eng::Director::getInstance().getRunningScene() == getParent() && (!scene || scene->getGroupCount() <= 1);
}

void TitleLayer::askToQuit() {
    if (auto* scene = dynamic_cast<SmartScene*>(getParent())) scene->pushLayer(createExitQuestion(), true);
}

bool TitleLayer::loadXmlEntity(const std::string& name, const pugi::xml_node& element) {
    if (name == kProfilesMenu) {
        // The element belongs to the layout's document, so a deep copy is kept for showProfiles(),
        // which builds the menu long after the layout was read. The reset drops a description
        // taken earlier.
        profilesLayout_.reset();
        profilesLayout_.append_copy(element);
        return true;
    }
    if (name != "resources") return NodeExt::loadXmlEntity(name, element);
    // The paths are only collected here; the loading itself is left to loadResource().
    for (auto texture : element.child("textures").children()) textures_.push_back(texture.attribute("path").as_string());
    for (auto atlas : element.child("atlases").children())
        atlases_.emplace_back(atlas.attribute("path").as_string(), atlas.attribute("name").as_string());
    return true;
}

MenuCallback TitleLayer::get_callback_by_description(const std::string& name) {
    // What follows the prefix is the profile name: "userprofile:2" gives "2", and the bare prefix
    // gives the empty name.
    if (name.compare(0, kProfilePrefix.size(), kProfilePrefix) == 0) {
        const std::string profile = name.substr(kProfilePrefix.size());
        return [this, profile](eng::Ref* sender) {
            // Once a map has been pushed, a choice counts only while the title waits. Before the
            // first map it is accepted at once, even during the disappearance.
            if (mapShown_ && !waiting_) return;
            // Keeps the same button from being pressed twice; showProfiles() enables it again.
            if (auto* item = dynamic_cast<eng::MenuItem*>(sender)) item->setEnabled(false);
            // During the disappearance a delayed step is still due to push the map or to start
            // waiting. It is cancelled, or a second map could follow the one pushed below.
            stopActionByTag(kPushMapTag);
            setProfile(profile);
            pushMap();
        };
    }
    return NodeExt::get_callback_by_description(name);
}

void TitleLayer::loadResource() {
    // The loader reports back through disappearance(), so nothing that needs the loaded pictures
    // may run before that.
    auto loader = LayerLoader::create(textures_, [this] { disappearance(); });
    loader->addPlists(atlases_);
    const auto& params = getParamCollection();
    auto pos = params.find("loadbar_pos");
    if (pos != params.end()) screenAnchor::place(*loader, strToScreenPoint(pos->second));
    loader->setName("loading");
    addChild(loader, 999, kLoaderTag);
    if (eng::Node* background = getChildByName("progressbarbg")) background->setVisible(true);
    if (auto* phrase = dynamic_cast<eng::Label*>(getChildByName("phrase"))) {
        phrase->setVisible(true);
        phrase->setString(Language::shared().string("loading" + toStr(CosmeticRandom::range(1, 4))));
    }
}

void TitleLayer::disappearance() {
    const float delay = actionDuration(*this, "disappearance", 1.0f);
    // A player who has chosen a profile before is asked again, and a tap
    // goes on with it; the first start goes on to the map by itself.
    const bool ask = UserData::shared().hasChosenProfile();
    auto next = eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([this, ask] {
        if (ask) showWaiting();
        else pushMap();
    }));
    // The tag lets a profile's button find and stop this pending step.
    next->setTag(kPushMapTag);
    runAction(next);
    runEvent("disappearance");
    // The menu appears before the delay has run out, so a profile can be chosen without waiting
    // for the end of the disappearance.
    showProfiles();
    removeChildByTag(kLoaderTag, true);
}

void TitleLayer::pushMap() {
    auto map = MapScene::create();
    // If the map cannot be built the flags stay as they were, so a waiting title goes on accepting
    // input.
    if (!map) return;
    waiting_ = false;
    mapShown_ = true;
    // The map is pushed over the title rather than replacing it, so leaving the map comes back to
    // this layer and its onEnter().
    eng::Director::getInstance().pushScene(map);
}

void TitleLayer::setProfile(const std::string& name) {
    UserData& user = UserData::shared();
    // Without a switch the language, sound and marks stay untouched, but the button's callback
    // still goes on to pushMap().
    if (!user.switchProfile(name)) return;
    // The profile's own settings: a profile new to them takes the ones in use.
    const std::string language = user.lang_get();
    // An empty entry means the profile has no language of its own yet, so it is given the current
    // one; otherwise the game changes to the profile's language.
    if (language.empty()) {
        user.lang_set(Language::shared().getCurrentLanguage());
    } else if (language != Language::shared().getCurrentLanguage()) {
        eng::FontCache::getInstance().purge();
        Language::shared().set(language);
    }
    AudioEngine& audio = AudioEngine::shared();
    // Each switch is handed the value it already reports, so its setter runs once more now that
    // the profile has changed.
    audio.soundEnabled(audio.isSoundEnabled());
    audio.musicEnabled(audio.isMusicEnabled());
    user.save();
    markProfile();
}

void TitleLayer::markProfile() {
    eng::Node* menu = getChildByName(kProfilesMenu);
    if (!menu) return;
    // Items are matched by their whole callback name, prefix included, and not by node name. An
    // item of another class has no such name to compare, so its mark is hidden.
    const std::string current = kProfilePrefix + UserData::shared().getProfile();
    for (const auto& item : menu->getChildren()) {
        auto* menuItem = dynamic_cast<kxMenuItem*>(item.get());
        if (eng::Node* mark = item->getChildByName("current"))
            mark->setVisible(menuItem && menuItem->getCallbackName() == current);
    }
}

void TitleLayer::showProfiles() {
    eng::Node* menu = getChildByName(kProfilesMenu);
    if (!menu) {
        // Its pictures come with the atlases the title loads, so it is built
        // only now.
        const pugi::xml_node layout = profilesLayout_.first_child();
        // A layout without a "profiles" element leaves the document empty, and the title then
        // works without the menu.
        if (!layout) return;
        xmlLoader::bookDirectory(this);
        eng::IntrusivePtr<eng::Node> built = xmlLoader::load_node(layout);
        // The booking is meant for this one load, so it is undone before the result is checked and
        // an early return cannot leave it in place.
        xmlLoader::unbookDirectory();
        if (!built) return;
        built->setName(kProfilesMenu);
        addChild(built, 10);
        menu = built.get();
    }
    menu->setVisible(true);
    // The button chosen last time disabled itself, so each one is enabled again whenever the menu
    // is shown.
    for (const auto& item : menu->getChildren())
        if (auto* menuItem = dynamic_cast<eng::MenuItem*>(item.get())) menuItem->setEnabled(true);
    markProfile();
}

bool TitleLayer::isOverProfiles(const eng::Vec2& location) const {
    const eng::Node* menu = getChildByName(kProfilesMenu);
    if (!menu || !menu->isVisible()) return false;
    for (const auto& item : menu->getChildren()) {
        if (!item->isVisible()) continue;
        // The point is converted into each item's own space, so the item's position and scale are
        // accounted for. The edges count as inside: an item of 100 by 40 still takes a tap at
        // (100, 40).
        const eng::Vec2 local = item->convertToNodeSpace(location);
        const eng::Size size = item->getContentSize();
        if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height) return true;
    }
    return false;
}
