// What the map adds around its flags: the score bar, the quest list that
// follows the quest manager, the quest window and its award, the daily
// reward on entry, and the records page.
#include "MenusTestSupport.h"
#include "app/GameApp.h"
#include "data/AchievementAwards.h"
#include "engine/Label.h"
#include "framework/ScrollMenu.h"
#include "services/WallClock.h"
#include "menus/EveryDayAward.h"
#include "menus/MapLayer.h"
#include "menus/MapScene.h"
#include "menus/RecordsLayer.h"
#include "dialogs/ScoreLayer.h"
#include "questscreen/QuestIcon.h"
#include "services/GameServices.h"

namespace {

// A clock that stands still and always reports success, so whatever asks for the time gets the
// same answer in every run.
class FixedClock : public WallClock {
public:
    bool now(int64_t& seconds) const override {
        seconds = 1700000000;
        return true;
    }
};

// Puts up a whole map scene under a fixed clock, so the tests can look at the extras as a player
// would find them on entry.
class MapExtrasTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        // The clock goes in before the application is set up and before a map exists, so nothing
        // created later sees the real time.
        WallClock::install(&clock_);
        app_.registration();
        app_.prepare();
        ImageManager::shared().load_plist("images/dots.plist", "images");
    }
    void TearDown() override {
        // Only a pointer to clock_ was handed over, and the fixture dies after this call, so it
        // has to be taken back here.
        WallClock::install(nullptr);
        MenusTest::TearDown();
    }
    // Returns a plain pointer: the director holds the scene, so the pointer is good only until
    // another scene runs or the director is reset. One frame is run so that the checks see the map
    // after entry. Null if the scene could not be made.
    MapScene* showMap() {
        auto scene = MapScene::create();
        if (!scene) return nullptr;
        eng::Director::getInstance().runWithScene(scene);
        frames(1);
        return scene.get();
    }
    // Names in the order of the list; a map without a quest menu gives an empty one.
    static std::vector<std::string> questNames(MapLayer& map) {
        std::vector<std::string> names;
        ScrollMenu* menu = map.getQuestsMenu();
        for (size_t i = 0; menu && i < menu->getItemsCount(); ++i) names.push_back(menu->getItem(i)->getName());
        return names;
    }

    // Declared before app_ and so destroyed after it, as members go in reverse order.
    FixedClock clock_;
    GameApp app_;
};

TEST_F(MapExtrasTest, TheQuestListFollowsTheManager) {
    MapScene* scene = showMap();
    ASSERT_TRUE(scene);
    MapLayer& map = *scene->getMapLayer();
    EXPECT_EQ(questNames(map), (std::vector<std::string>{"q_first", "q_second"}));
    // Two icons do not fit the list's window: the arrows show.
    EXPECT_GT(map.getQuestsMenu()->getContentSize().height, map.getQuestsMenu()->getClippingRect().size.height);
    EXPECT_TRUE(map.getChildByPath("questsmenu/menu/up")->isVisible());
    EXPECT_TRUE(map.getChildByPath("questsmenu/menu/dw")->isVisible());

    UserData::shared().level_setCountPassed(5);
    // The new count of passed levels opens the third quest, and dispatch() makes the manager pass
    // the news to the map that is already open.
    QuestManager::shared().dispatch();
    EXPECT_EQ(questNames(map), (std::vector<std::string>{"q_first", "q_second", "q_third"}));

    // A map that is gone hears no more.
    eng::Director::getInstance().reset();
    frames(1);
    QuestManager::shared().dispatch();
    // The map has to take itself off the observer list as it goes; an entry left behind would have
    // the dispatch above call into a freed object.
    EXPECT_EQ(QuestManager::shared().observer.size(), 0u);
}

TEST_F(MapExtrasTest, AnotherLanguageRebuildsThePlatesWithTheirNumbers) {
    MapScene* scene = showMap();
    ASSERT_TRUE(scene);
    Language::shared().set("ru");
    frames(1);
    // Looked up after the language change, because the rebuild replaces the plates and an icon
    // fetched earlier would be stale. The progress text has to be filled in anew too, not left as
    // the layout has it.
    auto* icon = scene->getMapLayer()->getQuestsMenu()->getItem(0);
    ASSERT_TRUE(icon);
    EXPECT_EQ(dynamic_cast<eng::Label*>(icon->getChildByName("progress"))->getString(), "0/3");
}

TEST_F(MapExtrasTest, OpeningAQuestWindowTellsTheTutorial) {
    MapScene* scene = showMap();
    ASSERT_TRUE(scene);
    auto* icon = dynamic_cast<QuestIcon*>(scene->getMapLayer()->getQuestsMenu()->getItem(0));
    ASSERT_TRUE(icon);
    // No lesson runs before the click, so the one found afterwards was started by the opening of
    // the window.
    EXPECT_EQ(TutorialManager::shared().getCurrent(), nullptr);
    icon->click(icon);
    frames(1);
    ASSERT_TRUE(scene->getChildByName("questwindow"));
    Tutorial* lesson = TutorialManager::shared().getCurrent();
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lesson->getName(), "quest_lesson");
}

// Opens the window twice, first with the quest unfinished and then with it done, and asks for the
// award each time.
TEST_F(MapExtrasTest, TheQuestWindowHandsOutTheAwardOnceTheQuestIsDone) {
    MapScene* scene = showMap();
    ASSERT_TRUE(scene);
    auto* icon = dynamic_cast<QuestIcon*>(scene->getMapLayer()->getQuestsMenu()->getItem(0));
    ASSERT_TRUE(icon);
    EXPECT_EQ(dynamic_cast<eng::Label*>(icon->getChildByName("progress"))->getString(), "0/3");

    icon->click(icon);
    frames(1);
    // Kept, to look at it once it has closed.
    eng::IntrusivePtr<LayerExt> window(dynamic_cast<LayerExt*>(scene->getChildByName("questwindow")));
    ASSERT_TRUE(window);
    EXPECT_EQ(dynamic_cast<eng::Label*>(window->getChildByName("award0"))->getString(), "20");
    EXPECT_FALSE(window->getChildByPath("menu/award")->isVisible());
    // The award is asked for directly, past the hidden button, so the refusal must come from the
    // quest's state and not from the button being out of reach.
    icon->award(window->getChildByPath("menu/award"));  // not done: nothing
    EXPECT_FALSE(QuestManager::shared().getQuest("q_first")->isAwardRecieved());
    // Closed by hand, so that the next click builds a new window from the new progress.
    window->removeFromParent(true);
    frames(1);

    // Brings the counter to the 3 that "0/3" asks for.
    UserData::shared().write("questlumberjackcounter", 3);
    // Read just before the award, so the check depends on the difference of 20 and not on the
    // starting balance.
    const int gold = ScoreCounter::shared().getMoney(kScoreGold);
    icon->click(icon);
    frames(1);
    window = eng::IntrusivePtr<LayerExt>(dynamic_cast<LayerExt*>(scene->getChildByName("questwindow")));
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->getChildByPath("menu/award")->isVisible());
    icon->award(window->getChildByPath("menu/award"));
    frames(2);
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreGold), gold + 20);
    // The window closes itself on paying out. It can still be asked for its parent because the
    // pointer above keeps it alive.
    EXPECT_FALSE(window->getParent());
    // Awarded quests leave the list; the others stay.
    EXPECT_EQ(questNames(*scene->getMapLayer()), (std::vector<std::string>{"q_second"}));
}

// The map is shown twice, before and after the tutorial step is marked as done. The group count
// tells modal layers from plain children.
TEST_F(MapExtrasTest, TheScoreBarJoinsTheMapAndTheDailyRewardWaitsForTheTutorial) {
    MapScene* scene = showMap();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->getGroupCount(), 1u);  // the bar is not modal, and no reward yet
    bool bar = false;
    // The bar is found by its type among the scene's direct children.
    for (const auto& child : scene->getChildren()) bar = bar || dynamic_cast<ScoreLayer*>(child.get());
    EXPECT_TRUE(bar);

    UserData::shared().write("tutorialmap_quest_1", 1);
    // The second map replaces the first, and the old pointer is overwritten with it.
    scene = showMap();
    ASSERT_TRUE(scene);
    // The reward comes as a modal layer, which adds a group to the one the map has.
    EXPECT_EQ(scene->getGroupCount(), 2u);
    bool award = false;
    for (const auto& child : scene->getChildren()) award = award || dynamic_cast<EveryDayAward*>(child.get());
    EXPECT_TRUE(award);
}

TEST_F(MapExtrasTest, RecordsKeepTheBestTotalAndTheUnlockedAchievements) {
    // Read before any unlocking, so the later check covers all that "builder" has paid along
    // either way.
    const int gold = ScoreCounter::shared().getMoney(kScoreGold);
    GameServices::current().submitRecord(120);
    // A lower total after a higher one leaves the best at 120.
    GameServices::current().submitRecord(80);
    EXPECT_EQ(LocalGameServices::bestRecord(), 120);
    GameServices::current().unlockAchievement("builder");
    GameServices::current().unlockAchievement("builder");
    // A name with a comma is turned away, and a repeated one is kept once.
    GameServices::current().unlockAchievement("bad,name");
    EXPECT_EQ(LocalGameServices::unlockedAchievements(), (std::vector<std::string>{"builder"}));
    // Achievements reached in battle reach the service, and the page.
    Achievements::shared().process("build_tower", 2);
    Achievements::shared().process("kill_enemies", 3);
    EXPECT_EQ(LocalGameServices::unlockedAchievements(), (std::vector<std::string>{"builder"}));
    auto page = RecordsLayer::create("ini/layers/records.xml");
    ASSERT_TRUE(page);
    EXPECT_EQ(dynamic_cast<eng::Label*>(page->getChildByName("record"))->getString(), "120");
    // The page lists both achievements, reached or not; the "done" mark and the progress text tell
    // them apart.
    ASSERT_EQ(page->getAchievementCount(), 2u);
    auto* list = dynamic_cast<ScrollMenu*>(page->getChildByName("achievements"));
    EXPECT_TRUE(list->getItemByName("builder")->getChildByName("done")->isVisible());
    EXPECT_FALSE(list->getItemByName("slayer")->getChildByName("done")->isVisible());
    EXPECT_EQ(dynamic_cast<eng::Label*>(list->getItemByName("slayer")->getChildByName("progress"))->getString(), "3 / 10");
    // Reaching "builder" paid its gold once, and the page shows what each pays.
    EXPECT_TRUE(AchievementAwards::isPaid("builder"));
    EXPECT_FALSE(AchievementAwards::isPaid("slayer"));
    // Unlocked through the service and then reached in play, "builder" still pays 5 in all.
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreGold), gold + 5);
    auto* award = dynamic_cast<eng::Label*>(list->getItemByName("slayer")->getChildByName("award"));
    ASSERT_TRUE(award);
    EXPECT_EQ(award->getString(), "@ 5");
    // A clean start forgets them with the rest of the progress.
    UserData::shared().clear();
    // Both records live in the player data, so clearing it takes them back to 0 and to an empty
    // list.
    EXPECT_EQ(LocalGameServices::bestRecord(), 0);
    EXPECT_TRUE(LocalGameServices::unlockedAchievements().empty());
}

}  // namespace
