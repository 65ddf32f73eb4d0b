/*
 * Drives the title screen and the level map through real frames and checks what the player would
 * meet there. Tests seed the shared UserData first and then build a map, because the flags, the
 * remembered view and the one-time animations are checked on a newly built map. Calls to cb_game
 * stand in for flag presses and end in either a launch layer or a "locked" dialog on the running
 * scene, looked up by name a frame later. The later tests push the map over the title and pop it
 * again, switching between players whose progress and gold must stay apart.
 */
#include "MenusTestSupport.h"
#include "app/GameApp.h"
#include "dialogs/DialogConfirm.h"
#include "engine/Label.h"
#include "menus/LaunchGameLayer.h"
#include "menus/MapLayer.h"
#include "menus/MapScene.h"
#include "menus/TitleLayer.h"

namespace {

class TitleAndMapTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        app_.prepare();
        ImageManager::shared().load_plist("images/dots.plist", "images");
    }
    // Builds the map and shows it for a frame.
    MapLayer* showMap() {
        // The director holds the scene once it runs, so the returned layer is a borrowed pointer.
        // Take a new one after each call instead of keeping the old. A failed creation gives null,
        // which callers assert on.
        auto scene = MapScene::create();
        if (!scene) return nullptr;
        eng::Director::getInstance().runWithScene(scene);
        frames(1);
        return scene->getMapLayer();
    }
    // Names come in menu order: indices 0 to 4 are the ordinary levels, 5 is bonus level 100 and 6
    // is bonus level 101.
    static std::vector<std::string> flagNames(MapLayer& map) {
        std::vector<std::string> names;
        for (size_t i = 0; i < map.getLevelMenu()->getItemsCount(); ++i)
            names.push_back(map.getLevelMenu()->getItem(i)->getName());
        return names;
    }
    // Gives null when the running scene is no SmartScene. Callers use the result unchecked, so
    // call it only while such a scene is running.
    static SmartScene* scene() { return dynamic_cast<SmartScene*>(running()); }

    GameApp app_;
};

// The default language has no layout of its own and gets the shared path, while "ru" has a folder
// that takes precedence.
TEST_F(TitleAndMapTest, TitleLayoutByLanguageFallsBackToTheSharedOne) {
    EXPECT_EQ(TitleLayer::layoutPath(), "ini/titlescene/layer_short.xml");
    Language::shared().set("ru");
    EXPECT_EQ(TitleLayer::layoutPath(), "ini/titlescene/ru/layer_short.xml");
}

TEST_F(TitleAndMapTest, TitleWithoutActionsLoadsAfterASecondAndShowsTheMapASecondLater) {
    auto title = TitleLayer::create();
    ASSERT_TRUE(title);
    eng::Director::getInstance().runWithScene(SmartScene::create(title));
    // The frame counts bracket the two delays. At sixty frames a second 55 frames are 0.92 s and
    // 65 are 1.08 s, either side of the loader's start; 115 are 1.92 s and 135 are 2.25 s, either
    // side of the map's.
    frames(55);
    EXPECT_FALSE(title->getChildByName("loading"));
    frames(10);  // past 1.0 s: the loader is on, and with nothing to load finishes
    frames(50);
    EXPECT_EQ(eng::Director::getInstance().getSceneCount(), 1u);
    frames(20);
    // Two scenes, not one: the map is pushed over the title, which stays below for the back button
    // to return to.
    EXPECT_EQ(eng::Director::getInstance().getSceneCount(), 2u);
    EXPECT_TRUE(dynamic_cast<MapScene*>(running()));
}

TEST_F(TitleAndMapTest, FlagsFollowProgressAndStars) {
    {
        // The inner block keeps this pointer from being used after the second showMap() replaces
        // the scene.
        MapLayer* map = showMap();
        ASSERT_TRUE(map);
        // Nothing passed: the first level is open, the rest locked, the bonus
        // level waits for level 1, and no path leads to level 0.
        EXPECT_EQ(flagNames(*map), (std::vector<std::string>{"flag0", "flag0_nonactive", "flag0_nonactive",
                                                             "flag0_nonactive", "flag0_nonactive", "flag0_nonactive",
                                                             "flag0_nonactive"}));
        EXPECT_GT(map->getPathDotCount(), 0u);  // the dimmed paths ahead
        EXPECT_EQ(map->getLevelMenu()->getItem(0)->getTag(), 1);  // its appearance ran
    }
    UserData& user = UserData::shared();
    user.level_complite(0);
    // The arguments are level, mode and stars, with mode 0 for normal and 1 for hard. Level 0 ends
    // up with 3 + 1 stars and level 1 with 2 + 1.
    user.level_setScoresByIndex(0, 0, 3);
    user.level_setScoresByIndex(0, 1, 1);
    user.level_complite(1);
    user.level_setScoresByIndex(1, 0, 2);
    user.level_setScoresByIndex(1, 1, 1);
    ASSERT_EQ(user.level_getCountPassed(), 2);
    MapLayer* map = showMap();
    ASSERT_TRUE(map);
    const auto names = flagNames(*map);
    EXPECT_EQ(names[0], "flag2");  // 3 + 1 stars
    EXPECT_EQ(names[1], "flag1");  // 2 + 1 stars
    // With two levels passed, index 2 is the next one to play and index 3 is still locked.
    EXPECT_EQ(names[2], "flag0");
    EXPECT_EQ(names[3], "flag0_nonactive");
    EXPECT_EQ(names[5], "flag3_bonus");  // its level 1 is passed
    EXPECT_EQ(names[6], "flag3_bonus");  // and the meadow (levels 0 and 1) won in normal mode
    kxMenuItem* best = map->getLevelMenu()->getItem(0);
    EXPECT_TRUE(best->getChildByName("star1")->isVisible());
    EXPECT_TRUE(best->getChildByName("star4")->isVisible());
    // Level 1 has a hard mode star as well, yet its total is 3, so the fourth star stays hidden.
    // The stars show the sum over both modes and not which mode was won.
    EXPECT_FALSE(map->getLevelMenu()->getItem(1)->getChildByName("star4")->isVisible());
    EXPECT_EQ(best->getPosition(), eng::Vec2(100, 100));
}

TEST_F(TitleAndMapTest, OneTimeAnimationsPlayOnceButTheFlagStillShowsItself) {
    MapLayer* first = showMap();
    ASSERT_TRUE(first);
    // Tag 1 is the trace that the appearance animation leaves on the flag. The second map has flag
    // nodes of its own, so a tag of 1 there would mean that the animation ran again.
    EXPECT_EQ(first->getLevelMenu()->getItem(0)->getTag(), 1);
    MapLayer* second = showMap();
    ASSERT_TRUE(second);
    kxMenuItem* flag = second->getLevelMenu()->getItem(0);
    EXPECT_NE(flag->getTag(), 1);            // no second appearance
    EXPECT_EQ(flag->getLocalZOrder(), 7);    // "showself" every visit
    // This stored mark outlives the scene, which is how a later map can tell that the path was
    // already shown.
    EXPECT_EQ(UserData::shared().get_str("map_level_0_pathshowed"), "1");
}

TEST_F(TitleAndMapTest, PathDotsFollowTheCurveAtEvenSteps) {
    const auto dots = MapLayer::buildPoints({0, 0}, {100, 200}, {200, 200}, {300, 0});
    // The first and last points are the ends and the middle two bend the curve. The ends alone are
    // 300 apart, or 20 steps of 15, so the longer curve must give more than 20 dots.
    ASSERT_GT(dots.size(), 20u);
    // The distance is measured straight across while the dots are spaced along the curve, hence
    // the tolerance of 1.
    for (size_t i = 1; i < dots.size(); ++i) EXPECT_NEAR(dots[i].distance(dots[i - 1]), 15.0f, 1.0f) << i;
    // The last dot need not hit the end exactly, but it may fall short by no more than about one
    // step.
    EXPECT_LT(dots.back().distance({300, 0}), 15.5f);
    // With the middle points placed on the ends the curve is a straight line of 90, and 90 / 15
    // gives 6 dots. The start gets none, otherwise there would be 7.
    const auto straight = MapLayer::buildPoints({0, 0}, {0, 0}, {90, 0}, {90, 0});
    ASSERT_EQ(straight.size(), 6u);  // 15, 30, ... 90
    EXPECT_NEAR(straight.back().x, 90, 0.01f);
}

TEST_F(TitleAndMapTest, ViewIsRememberedBetweenVisits) {
    // Putting the map point (100, 100) at the screen centre (960, 540) takes a scroll of (860,
    // 440). The expected value goes through fitPosition() as well, since the scroller may not be
    // able to reach the raw one.
    MapLayer* map = showMap();
    ASSERT_TRUE(map);
    // The first visit looks at the first level (at 100, 100 on the map).
    EXPECT_EQ(map->getScroller()->getScrollPosition(), map->getScroller()->fitPosition({960 - 100, 540 - 100}));
    // Both keys must be written before the next map is built, because the stored position is
    // applied while the map is being shown.
    UserData::shared().write("map_position_x", -400.0f);
    UserData::shared().write("map_position_y", -300.0f);
    MapLayer* again = showMap();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getScroller()->getScrollPosition(), again->getScroller()->fitPosition({-400, -300}));
}

TEST_F(TitleAndMapTest, LockedFlagsAskAndOpenFlagsLaunch) {
    MapLayer* map = showMap();
    ASSERT_TRUE(map);
    map->cb_game(nullptr, 3, false);  // not below "availabled" (3)
    frames(1);
    // The map's own group and the dialog's make two.
    ASSERT_EQ(scene()->getGroupCount(), 2u);
    EXPECT_TRUE(dynamic_cast<DialogConfirm*>(scene()->getChildByName("locked")));
    // The dialog is removed and a frame is run before the next request, so that the launch layer
    // opens over a map with nothing else on top.
    scene()->getChildByName("locked")->removeFromParent(true);
    frames(1);
    map->cb_game(nullptr, 100, true);  // bonus levels are never locked this way
    frames(1);
    auto* launch = dynamic_cast<LaunchGameLayer*>(scene()->getChildByName("launch"));
    ASSERT_TRUE(launch);
    EXPECT_EQ(launch->getLevelIndex(), 100);
}

TEST_F(TitleAndMapTest, ABonusFlagWaitsForItsRegionAndTheEndlessFlagShowsItsBest) {
    UserData& user = UserData::shared();
    user.level_complite(0);
    // Level 0 is won in normal mode and level 1 only in hard mode. Both count as passed, but the
    // region's bonus asks for normal wins, so flag 6 must stay inactive.
    user.level_setScoresByIndex(0, 0, 1);
    user.level_complite(1);
    user.level_setScoresByIndex(1, 1, 3);  // the meadow's level 1 won in hard mode only
    user.write("level100_bestwaves", 12);
    MapLayer* map = showMap();
    ASSERT_TRUE(map);
    EXPECT_EQ(flagNames(*map)[6], "flag0_nonactive");
    map->cb_game(nullptr, 101, true);
    frames(1);
    ASSERT_TRUE(dynamic_cast<DialogConfirm*>(scene()->getChildByName("bonus_locked")));
    // The refusal must replace the launch and not merely appear beside it.
    EXPECT_EQ(scene()->getChildByName("launch"), nullptr);
    scene()->getChildByName("bonus_locked")->removeFromParent(true);
    // The endless level's flag tells its best; the challenge's has none.
    auto* best = dynamic_cast<eng::Label*>(map->getLevelMenu()->getItem(5)->getChildByName("best"));
    ASSERT_NE(best, nullptr);
    EXPECT_TRUE(best->isVisible());
    EXPECT_EQ(best->getString(), "Best: 12");
    const eng::Node* none = map->getLevelMenu()->getItem(6)->getChildByName("best");
    // Either having no label at all or having a hidden one is accepted.
    EXPECT_TRUE(!none || !none->isVisible());

    // A single normal mode star on level 1 completes the region; the three hard mode stars stay as
    // they were. The map is then built again to show the new state.
    user.level_setScoresByIndex(1, 0, 1);
    map = showMap();
    ASSERT_TRUE(map);
    EXPECT_EQ(flagNames(*map)[6], "flag3_bonus");
    map->cb_game(nullptr, 101, true);
    frames(1);
    auto* launch = dynamic_cast<LaunchGameLayer*>(scene()->getChildByName("launch"));
    ASSERT_TRUE(launch);
    EXPECT_EQ(launch->getLevelIndex(), 101);
}

TEST_F(TitleAndMapTest, PlayButtonLaunchesTheFrontierWithinTheChain) {
    UserData::shared().level_setCountPassed(7);
    MapLayer* map = showMap();
    ASSERT_TRUE(map);
    // Index -1 asks for the furthest open level. Seven levels are marked as passed but the
    // ordinary chain ends at index 4, so the result is held to 4.
    map->cb_game(nullptr, -1, false);
    frames(1);
    auto* launch = dynamic_cast<LaunchGameLayer*>(scene()->getChildByName("launch"));
    ASSERT_TRUE(launch);
    EXPECT_EQ(launch->getLevelIndex(), 4);
    // The flags below the launch layer must not take presses while it is open.
    EXPECT_FALSE(map->getLevelMenu()->isEnabled());
}

}  // namespace

// The fixture's unnamed namespace is closed above, but its names remain visible to the end of this
// source file.
TEST_F(TitleAndMapTest, BackFromTheMapLeavesATitleThatGoesOnOrAsksToQuit) {
    auto title = TitleLayer::create();
    ASSERT_TRUE(title);
    auto titleScene = SmartScene::create(title);
    eng::Director::getInstance().runWithScene(titleScene);
    // About 3.3 s, well past the two seconds or so that the title needs to load and push the map.
    frames(200);
    ASSERT_TRUE(dynamic_cast<MapScene*>(running()));
    // On the first pass the title moves on by itself; it starts to wait only after the player has
    // come back to it.
    EXPECT_FALSE(title->isWaiting());

    eng::Director::getInstance().popScene();  // the map's back button
    frames(2);
    ASSERT_EQ(running(), titleScene.get());
    EXPECT_TRUE(title->isWaiting());
    auto* phrase = dynamic_cast<eng::Label*>(title->getChildByName("phrase"));
    ASSERT_NE(phrase, nullptr);
    EXPECT_TRUE(phrase->isVisible());
    EXPECT_EQ(phrase->getString(), Language::shared().string("title_tap_to_continue"));

    // The back key asks first; while it asks, a tap does not leave.
    auto& dispatcher = eng::Director::getInstance().getEventDispatcher();
    dispatcher.dispatchKey(eng::KeyCode::Escape, true);
    dispatcher.dispatchKey(eng::KeyCode::Escape, false);
    frames(1);
    EXPECT_EQ(titleScene->getGroupCount(), 2u);
    // A tap is a began and an ended event with the same touch id, here at the screen centre.
    dispatcher.dispatchTouchesBegan({{0, {960, 540}}});
    dispatcher.dispatchTouchesEnded({{0, {960, 540}}});
    frames(1);
    EXPECT_EQ(running(), titleScene.get());

    // Closed without quitting, a tap opens the map again.
    dispatcher.dispatchKey(eng::KeyCode::Escape, true);
    dispatcher.dispatchKey(eng::KeyCode::Escape, false);
    // The second Escape goes to the open dialog and closes it. The extra frames let it leave,
    // since the tap below works only when the title's group is the only one left.
    frames(30);
    ASSERT_EQ(titleScene->getGroupCount(), 1u);
    dispatcher.dispatchTouchesBegan({{0, {960, 540}}});
    dispatcher.dispatchTouchesEnded({{0, {960, 540}}});
    frames(1);
    EXPECT_TRUE(dynamic_cast<MapScene*>(running()));
}

// Three players on the title: a tap on one opens the map with that player's
// own progress and gold, the star marks the one in use, and once a player
// was chosen the next start waits on the title for a choice.
TEST_F(TitleAndMapTest, EachProfileOnTheTitleKeepsItsOwnProgressAndGold) {
    // Each new player is paid the starting gold once.
    const int start = LevelParams::shared().startingGold();
    UserData::shared().level_complite(0);
    // Player 1 now has one level passed and 50 gold above the start. Player 2 gets different
    // figures below, so any mixing of the two shows up.
    ScoreCounter::shared().addMoney(kScoreGold, 50, true);
    auto title = TitleLayer::create();
    ASSERT_TRUE(title);
    auto titleScene = SmartScene::create(title);
    eng::Director::getInstance().runWithScene(titleScene);
    frames(200);
    ASSERT_TRUE(dynamic_cast<MapScene*>(running())) << "a first start goes on by itself";

    auto mark = [&title](int profile) {
        eng::Node* star = title->getChildByPath("profiles/profile" + std::to_string(profile) + "/current");
        // A missing star counts as not marked, so a false result does not prove that the node
        // exists.
        return star && star->isVisible();
    };
    auto pick = [&title](int profile) {
        auto* item = dynamic_cast<eng::MenuItem*>(title->getChildByPath("profiles/profile" + std::to_string(profile)));
        // ASSERT_TRUE returns from this lambda only and the test runs on, so callers check the
        // running scene again after a pick.
        ASSERT_TRUE(item && item->isEnabled() && item->getParent()->isVisible()) << profile;
        item->activate();
        frames(2);
    };
    auto back = [&] {
        eng::Director::getInstance().popScene();  // the map's back button
        frames(2);
        ASSERT_EQ(running(), titleScene.get());
        ASSERT_TRUE(title->isWaiting());
    };

    back();
    EXPECT_TRUE(mark(1));
    EXPECT_FALSE(mark(2));
    pick(2);
    ASSERT_TRUE(dynamic_cast<MapScene*>(running()));
    // The first pick of player 2 starts from nothing passed and the starting gold, untouched by
    // what player 1 earned.
    EXPECT_EQ(UserData::shared().level_getCountPassed(), 0);
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreGold), start);
    UserData::shared().level_complite(0);
    UserData::shared().level_complite(1);
    ScoreCounter::shared().addMoney(kScoreGold, 30, true);

    back();
    EXPECT_TRUE(mark(2));
    EXPECT_FALSE(mark(1));
    pick(1);
    ASSERT_TRUE(dynamic_cast<MapScene*>(running()));
    EXPECT_EQ(UserData::shared().level_getCountPassed(), 1);
    // Player 1's figures come back unchanged after player 2 has played, and the 50 is not paid
    // twice.
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreGold), start + 50);

    back();
    pick(2);
    EXPECT_EQ(UserData::shared().level_getCountPassed(), 2);
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreGold), start + 30);

    // The next start: player 2 is in use and the title waits for a choice.
    UserData::destroy();
    ScoreCounter::destroy();
    // Destroying the singletons imitates a restart, so what follows comes from stored data. The
    // profile is restored before the gold is read, so that the counter shows player 2's amount.
    UserData::shared().restoreProfile();
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreGold), start + 30);
    auto next = TitleLayer::create();
    auto nextScene = SmartScene::create(next);
    eng::Director::getInstance().replaceScene(nextScene);
    // Five seconds is more than twice what a first start needs to reach the map, so a title still
    // running here is really waiting.
    frames(300);
    EXPECT_EQ(running(), nextScene.get());
    EXPECT_TRUE(next->isWaiting());
    eng::Node* star = next->getChildByPath("profiles/profile2/current");
    EXPECT_TRUE(star && star->isVisible());
}
