// The settings window writes the game's own settings (the keys the audio
// switches, the screen mode and the language already use) and keeps them
// on disk; the map opens it.
#include "MenusTestSupport.h"
#include "app/DesktopKeys.h"
#include "battle/BattleSpeed.h"
#include "app/GameApp.h"
#include "framework/AudioEngine.h"
#include "dialogs/DialogConfirm.h"
#include "menus/MapLayer.h"
#include "menus/MapScene.h"
#include "menus/SettingsLayer.h"

namespace {

// Presses the settings window's own menu items and checks three places: the window's buttons, the
// live state such as the language or the map's icon, and the store as read back from disk. A
// prepared GameApp stands behind the tests, and those that involve the map run a MapScene as the
// current scene. Dropping a singleton and asking for it again plays the part of a restart, so a
// setting that was changed in memory but not saved fails the test. The desktop shortcuts and the
// window change the same screen mode setting, so both routes are followed to what they update.
class SettingsTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        app_.prepare();
    }
    // A missing item gives false just as a hidden one does, so a wrong name shows up where true is
    // expected.
    static bool shown(SettingsLayer& window, const std::string& item) {
        eng::Node* node = window.getChildByPath("menu/" + item);
        return node && node->isVisible();
    }
    // Activates the item as a click would. The ASSERT leaves only this helper, so after a failed
    // press the calling test still runs on.
    static void press(SettingsLayer& window, const std::string& item) {
        auto* node = dynamic_cast<eng::MenuItem*>(window.getChildByPath("menu/" + item));
        ASSERT_TRUE(node) << item;
        node->activate();
    }
    // The store as the next start reads it.
    static UserData& reloaded() {
        // The destroyed object takes unsaved changes with it, and shared() then builds a new one
        // from disk. References taken earlier are dead after this, so callers use the returned one
        // at once.
        UserData::destroy();
        return UserData::shared();
    }

    GameApp app_;
};

TEST_F(SettingsTest, EachSwitchWritesItsOwnKeyAndSwapsItsButtons) {
    struct Case {
        const char* pair;
        const char* key;
    };
    // Each pair gets a window of its own and ends switched on again, so the checks after the loop
    // see the starting state.
    for (const Case c : {Case{"sound", "sound_enabled"}, Case{"music", "music_enabled"}, Case{"fullscreen", "use_fullscreen"}}) {
        auto window = SettingsLayer::create();
        ASSERT_TRUE(window);
        const std::string on = std::string(c.pair) + "_on", off = std::string(c.pair) + "_off";
        EXPECT_TRUE(shown(*window, on)) << c.pair;
        EXPECT_FALSE(shown(*window, off)) << c.pair;
        // The visible button names the present state, so pressing the "_on" one switches the
        // setting off.
        press(*window, on);
        EXPECT_FALSE(shown(*window, on)) << c.pair;
        EXPECT_TRUE(shown(*window, off)) << c.pair;
        // The default passed is the opposite of what is expected, so a key that was never written
        // fails here instead of passing by chance.
        EXPECT_FALSE(reloaded().get(c.key, true)) << c.key;
        press(*window, off);
        EXPECT_TRUE(reloaded().get(c.key, false)) << c.key;
    }
    // The stored keys are not enough: the running audio engine and the layout macro must have
    // followed the switches too.
    EXPECT_TRUE(AudioEngine::shared().isSoundEnabled());
    EXPECT_EQ(xmlLoader::macros::get("fullscreen"), "on");
}

TEST_F(SettingsTest, TripleSpeedIsOffAtFirstAndTheSwitchIsKept) {
    auto window = SettingsLayer::create();
    ASSERT_TRUE(window);
    // Triple speed has one button with a mark on it, unlike the on/off pairs, so the same press
    // turns it on and off.
    eng::Node* mark = window->getChildByPath("menu/speed3/current");
    ASSERT_TRUE(mark);
    EXPECT_FALSE(mark->isVisible());
    press(*window, "speed3");
    EXPECT_TRUE(mark->isVisible());
    EXPECT_TRUE(reloaded().get(BattleSpeed::kTripleSetting, false));
    // Built after the store was read again, so its mark comes from the saved value and not from
    // the first window.
    auto again = SettingsLayer::create();
    ASSERT_TRUE(again);
    ASSERT_TRUE(again->getChildByPath("menu/speed3/current"));
    EXPECT_TRUE(again->getChildByPath("menu/speed3/current")->isVisible());
    press(*again, "speed3");
    EXPECT_FALSE(reloaded().get(BattleSpeed::kTripleSetting, true));
}

TEST_F(SettingsTest, TheLanguageSwitchesAndIsKept) {
    auto window = SettingsLayer::create();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->getChildByPath("menu/lang_en/current")->isVisible());
    EXPECT_FALSE(window->getChildByPath("menu/lang_ru/current")->isVisible());
    // Pressing a language changes it at once and moves the mark within the same open window; no
    // new window is needed.
    press(*window, "lang_ru");
    EXPECT_EQ(Language::shared().getCurrentLanguage(), "ru");
    EXPECT_TRUE(window->getChildByPath("menu/lang_ru/current")->isVisible());
    EXPECT_FALSE(window->getChildByPath("menu/lang_en/current")->isVisible());
    EXPECT_EQ(reloaded().lang_get(), "ru");
    // An unknown code falls back to English, as the language does.
    window->setLanguage("xx");
    EXPECT_EQ(Language::shared().getCurrentLanguage(), "en");
}

TEST_F(SettingsTest, TheMapsFlagNumbersStayNumbersInTheNewLanguage) {
    auto scene = MapScene::create();
    ASSERT_TRUE(scene);
    eng::Director::getInstance().runWithScene(scene);
    frames(1);
    // Searches from the scene on each call instead of keeping the label, since a language change
    // replaces the flags and a kept pointer would be left dangling.
    auto number = [&scene] {
        return dynamic_cast<eng::Label*>(scene->getMapLayer()->getLevelMenu()->getItem(0)->getChildByName("number"));
    };
    ASSERT_TRUE(number());
    EXPECT_EQ(number()->getString(), "1");
    // The map builds its flags again in the new language: look the label up anew.
    SettingsLayer::create()->setLanguage("ru");
    // The settings window was never pushed onto the scene, yet the running map must have rebuilt
    // its flags, with the number still in place.
    ASSERT_TRUE(number());
    EXPECT_EQ(number()->getString(), "1");
}

TEST_F(SettingsTest, AltEnterAndF11SwitchTheScreenModeTheSettingsShow) {
    auto window = SettingsLayer::create();
    ASSERT_TRUE(window);
    EXPECT_TRUE(shown(*window, "fullscreen_on"));
    // True means the key was used up here. Each shortcut flips the current mode, so Alt+Enter
    // turns full screen off and F11 turns it on again.
    EXPECT_TRUE(DesktopKeys::handle(eng::KeyCode::Enter, eng::kModAlt));
    EXPECT_FALSE(reloaded().get("use_fullscreen", true));
    // The window was not told of the shortcut; checkState() makes it read the setting again and
    // swap its buttons.
    window->checkState();
    EXPECT_TRUE(shown(*window, "fullscreen_off"));
    EXPECT_TRUE(DesktopKeys::handle(eng::KeyCode::F11, eng::kModNone));
    EXPECT_TRUE(reloaded().get("use_fullscreen", false));
    // Enter alone and Ctrl+Enter are the screens' keys.
    EXPECT_FALSE(DesktopKeys::handle(eng::KeyCode::Enter, eng::kModNone));
    EXPECT_FALSE(DesktopKeys::handle(eng::KeyCode::Enter, eng::kModCtrl));
    EXPECT_TRUE(reloaded().get("use_fullscreen", false));
}

TEST_F(SettingsTest, TheMapsScreenModeButtonFollowsF11AndTheSettings) {
    // The icon for the windowed mode is a frame of this sheet, so it has to be loaded before the
    // map is built.
    ImageManager::shared().load_plist("images/dots.plist", "images");
    auto scene = MapScene::create();
    ASSERT_TRUE(scene);
    eng::Director::getInstance().runWithScene(scene);
    frames(1);
    auto icon = [&] {
        auto* sprite = dynamic_cast<eng::Sprite*>(scene->getMapLayer()->getChildByPath("menu/screenmode/icon"));
        return sprite ? sprite->getResourceName() : std::string("(no icon)");
    };
    EXPECT_EQ(icon(), "images/dots.png");
    DesktopKeys::handle(eng::KeyCode::F11, eng::kModNone);
    EXPECT_EQ(icon(), "images::point.png") << "F11 left the button as it was";
    SettingsLayer::create()->setFullscreen(true);
    EXPECT_EQ(icon(), "images/dots.png") << "the settings window left the button as it was";
    // Gone with its map: a switch afterwards reaches nobody.
    eng::Director::getInstance().reset();
    // Gives up the test's own reference after the director's, so the map can be destroyed before
    // the last key press. A listener still registered for it would then be called on a dead
    // object.
    scene = nullptr;
    DesktopKeys::handle(eng::KeyCode::F11, eng::kModNone);
}

TEST_F(SettingsTest, TheMapOpensItAsAModalWindow) {
    auto scene = MapScene::create();
    ASSERT_TRUE(scene);
    eng::Director::getInstance().runWithScene(scene);
    frames(1);
    // Runs the callback that the map's layout refers to by this name, without needing the button
    // itself.
    scene->getMapLayer()->get_callback_by_description("settings")(nullptr);
    frames(1);
    // The map is the first group and the pushed window the second; the count falls back to 1 when
    // the window closes.
    EXPECT_EQ(scene->getGroupCount(), 2u);
    SettingsLayer* window = nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* s = dynamic_cast<SettingsLayer*>(child.get())) window = s;
    ASSERT_TRUE(window);
    // Escape is sent to the dispatcher as a full press and release, so the window closes by its
    // own key handling.
    eng::Director::getInstance().getEventDispatcher().dispatchKey(eng::KeyCode::Escape, true);
    eng::Director::getInstance().getEventDispatcher().dispatchKey(eng::KeyCode::Escape, false);
    frames(2);
    EXPECT_EQ(scene->getGroupCount(), 1u);
}

// "Start over" asks first: no keeps everything, yes clears the player's
// progress and gold and opens a fresh map. Under a battle it is not offered.
TEST_F(SettingsTest, StartingOverClearsTheProgressOnlyAfterYes) {
    UserData::shared().level_complite(0);
    ScoreCounter::shared().addMoney(kScoreGold, 70, true);
    auto map = MapScene::create();
    ASSERT_TRUE(map);
    eng::Director::getInstance().runWithScene(map);
    frames(1);
    // Opens the settings over the running map, presses "clear" and answers the question, which is
    // found by type among the map's children. It works only while that map is the running scene,
    // so "ok" has to be the last answer.
    auto answer = [&](const char* button) {
        auto window = SettingsLayer::open();
        ASSERT_TRUE(window);
        ASSERT_TRUE(shown(*window, "clear"));
        press(*window, "clear");
        frames(1);
        DialogConfirm* dialog = nullptr;
        for (const auto& child : map->getChildren())
            if (auto* found = dynamic_cast<DialogConfirm*>(child.get())) dialog = found;
        ASSERT_TRUE(dialog) << "no question was asked";
        auto* item = dynamic_cast<eng::MenuItem*>(dialog->getChildByPath(std::string("menu/") + button));
        ASSERT_TRUE(item) << button;
        item->activate();
        // Leaves time for the dialog to close and, after a yes, for the new scene to take over.
        frames(30);
    };

    answer("cancel");
    EXPECT_EQ(running(), map.get());
    EXPECT_EQ(reloaded().level_getCountPassed(), 1);
    // The counter holds its own copy of the amounts, so it is dropped as well to prove that the 70
    // gold is on disk.
    ScoreCounter::destroy();
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreGold), 70);

    answer("ok");
    EXPECT_TRUE(dynamic_cast<MapScene*>(running()));
    // The test still holds the old map, so its address cannot have been reused and comparing
    // pointers is reliable.
    EXPECT_NE(running(), map.get()) << "the map was not opened afresh";
    // Starting over pays the starting gold again, as a first start does.
    const int start = LevelParams::shared().startingGold();
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreGold), start);
    EXPECT_EQ(reloaded().level_getCountPassed(), 0);
    // The first check read the live counter; this one shows that the starting gold was also saved.
    ScoreCounter::destroy();
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreGold), start);

    // A plain scene without a map takes the place of a battle here, and the window must then hide
    // "clear".
    eng::Director::getInstance().replaceScene(SmartScene::create(eng::Layer::create()));
    frames(1);
    auto window = SettingsLayer::create();
    ASSERT_TRUE(window);
    EXPECT_FALSE(shown(*window, "clear"));
}

}  // namespace
