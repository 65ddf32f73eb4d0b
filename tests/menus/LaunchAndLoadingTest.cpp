/*
 * Checks the window that launches a level and the loading scene that leads into the battle. The
 * window takes its mode, stars, locks and texts from the player data, and the tests write that
 * data first, then create the window or call fetch() to have it read again. Taps are made by
 * calling the named callbacks directly. The loading scene counts the units of the chosen mode's
 * waves as it is created, and needs frames only for its bar and the change of scene.
 */
#include "MenusTestSupport.h"
#include "app/GameApp.h"
#include "engine/Label.h"
#include "framework/SmartScene.h"
#include "engine/Director.h"
#include "framework/kxMenuItem.h"
#include "menus/LaunchGameLayer.h"
#include "menus/LevelLoadingScene.h"

namespace {

// Prepares a fresh application for each test and reads the layouts by path, so the checks name
// nodes as the layout files do.
class LaunchAndLoadingTest : public MenusTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since prepare() works on the shared state it leaves.
        MenusTest::SetUp();
        app_.prepare();
    }
    static std::string text(eng::Node* root, const std::string& path) {
        auto* extension = dynamic_cast<NodeExt*>(root);
        auto* label = extension ? dynamic_cast<eng::Label*>(extension->getChildByPath(path)) : nullptr;
        return label ? label->getString() : "<none>";
    }
    // False for a missing node as well as for a hidden one.
    static bool visible(LaunchGameLayer& launch, const std::string& path) {
        eng::Node* node = launch.getChildByPath(path);
        return node && node->isVisible();
    }
    GameApp app_;
};

// The arguments of level_setScoresByIndex are level, mode and stars. Two stars in normal mode do
// not open hard mode, and that lock outweighs the remembered hard launch.
TEST_F(LaunchAndLoadingTest, TwoStarsKeepNormalModeWhateverWasLaunchedLast) {
    UserData& user = UserData::shared();
    user.level_setScoresByIndex(0, 0, 2);
    user.level_setLastLaunchMode(kGameModeHard);
    auto launch = LaunchGameLayer::create(0);
    ASSERT_TRUE(launch);
    EXPECT_EQ(launch->getMode(), kGameModeNormal);
    EXPECT_TRUE(visible(*launch, "stars/2"));
    EXPECT_FALSE(visible(*launch, "stars/3"));
    EXPECT_EQ(text(launch.get(), "award"), "@ 90");  // the coin and three stars in normal mode, tripled
}

TEST_F(LaunchAndLoadingTest, LockedHardModeIsNamedAndATapSaysWhatOpensIt) {
    UserData::shared().level_setScoresByIndex(0, 0, 2);
    auto scene = SmartScene::create(LayerExt::create());
    eng::Director::getInstance().runWithScene(scene);
    auto launch = LaunchGameLayer::create(0);
    ASSERT_TRUE(launch);
    scene->pushLayer(launch, true);
    auto* mode = dynamic_cast<kxMenuItem*>(launch->getChildByPath("menu/mode"));
    ASSERT_NE(mode, nullptr);
    // The switch takes taps while locked and names the mode it would open.
    EXPECT_TRUE(mode->isEnabled());
    EXPECT_EQ(mode->getImageNormal(), "images::launch/mode_locked.png");
    EXPECT_EQ(text(launch.get(), "menu/mode/normal/text"), "Hard");
    // Taken after the window itself was pushed, so one group more can only be the note.
    const size_t groups = scene->getGroupCount();
    launch->get_callback_by_description("gamemode")(nullptr);
    EXPECT_EQ(launch->getMode(), kGameModeNormal);
    EXPECT_EQ(scene->getGroupCount(), groups + 1);
    EXPECT_NE(scene->getChildByName("hardmode_locked"), nullptr);
    // Three stars open it: the same tap switches the mode, no note.
    UserData::shared().level_setScoresByIndex(0, 0, 3);
    // The open window does not follow the player data by itself; fetch() reads the stars again and
    // redraws the switch.
    launch->fetch();
    EXPECT_EQ(mode->getImageNormal(), "images::launch/mode_normal.png");
    EXPECT_EQ(text(launch.get(), "menu/mode/normal/text"), "Normal");
    launch->get_callback_by_description("gamemode")(nullptr);
    EXPECT_EQ(launch->getMode(), kGameModeHard);
    EXPECT_EQ(mode->getImageNormal(), "images::launch/mode_hard.png");
    // Still the one note from the locked tap: the tap that switched the mode added none.
    EXPECT_EQ(scene->getGroupCount(), groups + 1);
}

// Walks one window through the whole life of a challenge: locked, opened by a normal win, chosen,
// exchanged, left and finally badged.
TEST_F(LaunchAndLoadingTest, ChallengesStayLockedUntilTheLevelIsWonInNormalMode) {
    UserData& user = UserData::shared();
    // A hard win alone does not open them.
    user.level_setScoresByIndex(0, kGameModeHard, 3);
    auto scene = SmartScene::create(LayerExt::create());
    eng::Director::getInstance().runWithScene(scene);
    auto launch = LaunchGameLayer::create(0);
    ASSERT_TRUE(launch);
    scene->pushLayer(launch, true);
    ASSERT_EQ(launch->getChallenges().size(), 2u);
    auto* first = dynamic_cast<kxMenuItem*>(launch->getChildByPath("menu/challenge1"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getImageNormal(), "images::launch/challenge_locked.png");
    EXPECT_EQ(text(launch.get(), "menu/challenge1/normal/text"), "No selling");
    EXPECT_EQ(text(launch.get(), "challenge_rule"), "Win first.");
    const size_t groups = scene->getGroupCount();
    launch->get_callback_by_description("challenge1")(nullptr);
    // A tap on a locked challenge leaves the choice empty and only brings up the note.
    EXPECT_EQ(launch->getChosenChallenge(), "");
    EXPECT_NE(scene->getChildByName("challenge_locked"), nullptr);
    EXPECT_EQ(scene->getGroupCount(), groups + 1);

    // Won in normal mode: a tap chooses it and names its rule, the next
    // tap, or the mode switch, leaves it again.
    user.level_setScoresByIndex(0, kGameModeNormal, 1);
    launch->fetch();
    EXPECT_EQ(first->getImageNormal(), "images::launch/challenge_open.png");
    launch->get_callback_by_description("challenge2")(nullptr);
    EXPECT_EQ(launch->getChosenChallenge(), "twofamilies");
    EXPECT_EQ(text(launch.get(), "challenge_rule"), "Two towers: build only Archers, Cannon");
    // Choosing another challenge replaces the first directly, so at most one is chosen at a time.
    launch->get_callback_by_description("challenge1")(nullptr);
    EXPECT_EQ(launch->getChosenChallenge(), "nosell");
    EXPECT_EQ(first->getImageNormal(), "images::launch/challenge_chosen.png");
    EXPECT_EQ(text(launch.get(), "challenge_rule"), "No selling: towers stay.");
    EXPECT_EQ(launch->getMode(), kGameModeNormal);
    launch->get_callback_by_description("challenge1")(nullptr);
    EXPECT_EQ(launch->getChosenChallenge(), "");
    launch->get_callback_by_description("challenge1")(nullptr);
    // The challenge is chosen again just above, so that the mode switch has something to clear.
    launch->get_callback_by_description("gamemode")(nullptr);
    EXPECT_EQ(launch->getChosenChallenge(), "");
    // The group count has not grown since the locked tap: choosing, leaving and switching raised
    // no further note.
    EXPECT_EQ(scene->getGroupCount(), groups + 1);
    // A badge held shows on its plate.
    EXPECT_FALSE(visible(*launch, "menu/challenge1/normal/badge"));
    // The key joins the level index and the challenge's name, so the badge belongs to this pair
    // and the second plate stays bare.
    user.write("level0_challenge_nosell", 1);
    launch->fetch();
    EXPECT_TRUE(visible(*launch, "menu/challenge1/normal/badge"));
    EXPECT_FALSE(visible(*launch, "menu/challenge2/normal/badge"));
}

TEST_F(LaunchAndLoadingTest, ABonusLevelNamesItselfAndItsRule) {
    struct Case {
        int level;
        const char* rule;
    };
    // Written before the loop because the rule of level 100 quotes the stored best.
    UserData::shared().write("level100_bestwaves", 7);
    for (const Case& c : {Case{100, "Endless waves. Best: 7"}, Case{101, "Towers: Archer tower; no selling; no bonus items"},
                          Case{0, ""}}) {
        SCOPED_TRACE(c.level);
        // The rule is built from the level index alone, without a window; a campaign level has
        // none and gives an empty text.
        EXPECT_EQ(LaunchGameLayer::bonusRule(c.level), c.rule);
    }
    auto launch = LaunchGameLayer::create(101);
    ASSERT_TRUE(launch);
    // On a bonus level the title line carries its name and the name line its rule.
    EXPECT_EQ(text(launch.get(), "panel/title"), "The trial");
    EXPECT_EQ(text(launch.get(), "panel/name"), "Towers: Archer tower; no selling; no bonus items");
    // A campaign level keeps its number and name.
    auto campaign = LaunchGameLayer::create(0);
    ASSERT_TRUE(campaign);
    EXPECT_NE(text(campaign.get(), "panel/name"), LaunchGameLayer::bonusRule(101));
}

TEST_F(LaunchAndLoadingTest, AfterAHardLaunchTheWindowOpensInHardMode) {
    UserData& user = UserData::shared();
    // Three normal stars open hard mode, without which the remembered mode could not be taken up.
    user.level_setScoresByIndex(0, 0, 3);
    user.level_setScoresByIndex(0, 1, 1);
    user.level_setLastLaunchMode(kGameModeHard);
    auto launch = LaunchGameLayer::create(0);
    ASSERT_TRUE(launch);
    EXPECT_EQ(launch->getMode(), kGameModeHard);
    EXPECT_TRUE(visible(*launch, "stars/1"));
    EXPECT_FALSE(visible(*launch, "stars/2"));  // the hard best is 1
    // Once hard mode is open the switch names the mode in use; while locked it names the one it
    // would open.
    EXPECT_EQ(text(launch.get(), "menu/mode/normal/text"), "Hard");
    EXPECT_NE(text(launch.get(), "award"), "90");
    auto toggle = launch->get_callback_by_description("gamemode");
    toggle(nullptr);
    EXPECT_EQ(launch->getMode(), kGameModeNormal);
    toggle(nullptr);
    EXPECT_EQ(launch->getMode(), kGameModeHard);
    // The macro counts levels from one, so level 0 reads "1".
    EXPECT_EQ(xmlLoader::macros::get("level_index"), "1");
    // An unset macro gives back its own name, which is how the test sees that it is gone.
    EXPECT_EQ(xmlLoader::macros::get("map_index"), "map_index");  // erased after the layout
}

TEST_F(LaunchAndLoadingTest, LoadingCountsTheUnitsOfTheChosenMode) {
    auto normal = LevelLoadingScene::create(0, kGameModeNormal);
    ASSERT_TRUE(normal);
    const auto& units = normal->getUnits();
    EXPECT_EQ(units.at("creep_a"), 36u + 2u + 1u);  // 4 parts of 9, then 2, then one inside a wave
    EXPECT_EQ(units.at("carrier"), 1u);
    EXPECT_EQ(units.at("creep_small"), 2u);  // released by the carrier, one level deep
    // Released units count towards the total: 39 + 1 + 2 = 42.
    EXPECT_EQ(normal->getUnitTotal(), 42u);
    auto hard = LevelLoadingScene::create(0, kGameModeHard);
    // Hard mode has waves of its own, and nothing of the normal ones is mixed in.
    EXPECT_EQ(hard->getUnits().at("creep_b"), 5u);
    EXPECT_EQ(hard->getUnits().count("creep_a"), 0u);
    auto missing = LevelLoadingScene::create(1, kGameModeNormal);
    EXPECT_EQ(missing->getUnits().at("missing_unit"), 3u);  // no unit file: its own count only
    // Creating the scene already counts as a play, though it never ran, and the hard load of the
    // same level is not counted here.
    EXPECT_EQ(UserData::shared().level_getReplayCount(0, kGameModeNormal), 1);
    // Each level has a scope of its own above the base one, and one only:
    // the scope of the level played before goes when the next one loads.
    EXPECT_EQ(ImageManager::shared().getScopeCount(), 2u);
}

TEST_F(LaunchAndLoadingTest, HintsRotateAndTheBattleFollowsAFullBar) {
    auto first = LevelLoadingScene::create(0, kGameModeNormal);
    EXPECT_EQ(text(first.get(), "cloud/advice"), "First hint");
    EXPECT_TRUE(first->getChildByName("hero")->isVisible());
    auto second = LevelLoadingScene::create(0, kGameModeNormal);
    EXPECT_EQ(text(second.get(), "cloud/advice"), "Second hint");
    auto third = LevelLoadingScene::create(0, kGameModeNormal);  // wraps at "hintmax"
    EXPECT_EQ(text(third.get(), "cloud/advice"), "First hint");
    // The stored index keeps growing and only the choice of hint wraps: with two hints, the third
    // scene shows the first one while the index goes on to 3.
    EXPECT_EQ(UserData::shared().get("level_loading_hint_index", 0), 3);

    eng::Director::getInstance().runWithScene(third);
    frames(1);
    EXPECT_TRUE(third->isLoaded());  // nothing to load
    // With the frame above this makes 301 frames, or 5.02 s, just short of the change. The 8 more
    // below make 309, or 5.15 s, just past it.
    frames(60 * 5);
    EXPECT_EQ(running(), third.get());
    frames(8);  // 5.1 s
    // The pointer held in third keeps the old scene alive, so its address cannot be taken by the
    // next scene and spoil the comparison.
    EXPECT_NE(running(), third.get());
    EXPECT_TRUE(running());
}

}  // namespace
