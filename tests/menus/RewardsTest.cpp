// The daily reward across days, the chest's reward and where it flies, and
// the rating window with and without a page to rate on.
#include "MenusTestSupport.h"
#include "app/GameTypes.h"
#include "framework/SmartScene.h"
#include "engine/Label.h"
#include "framework/NodeExt.h"
#include "framework/ValueConvert.h"
#include "services/WallClock.h"
#include "dialogs/ChestIcon.h"
#include "dialogs/DialogConfirm.h"
#include "menus/EveryDayAward.h"
#include "menus/RateMe.h"
#include "services/StorePage.h"

namespace {

// Drives the reward windows through their own callbacks and checks what reaches the inventory, the
// gold and the stored user data. The fixture installs a clock that the tests can move and runs a
// SmartScene, onto which the windows are pushed and where their follow-up questions appear. Layers
// come and go over frames, so a test typically calls a callback, runs some frames and then looks.
// Some tests put a fixture subfolder first in the search path to swap in other content.
constexpr int64_t kDay = EveryDayAward::kSecondsPerDay;

// Replaces the system clock: a test passes days by adding to time, and makes the read fail by
// clearing readable.
class SetClock : public WallClock {
public:
    bool now(int64_t& seconds) const override {
        seconds = time;
        return readable;
    }
    // One hour into day 20000, so dividing by kDay gives 20000 and adding whole days never lands
    // on the edge of a day.
    int64_t time = 20000 * kDay + 3600;
    bool readable = true;
};

// Reachable from the URL handler without a capture. The list outlives a single test, so it has to
// be cleared before its contents are compared.
std::vector<std::string>& openedUrls() {
    static std::vector<std::string> urls;
    return urls;
}

class RewardsTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        registerGameTypes();
        // The clock is handed over by address and belongs to the fixture, so TearDown has to
        // uninstall it before the fixture is destroyed.
        WallClock::install(&clock);
        scene_ = SmartScene::create(LayerExt::create());
        eng::Director::getInstance().runWithScene(scene_);
        frames(1);
    }
    // The fixture lets go of its scene before the base tear-down runs, and neither the clock nor
    // the URL handler stays installed for the next test.
    void TearDown() override {
        scene_.reset();
        WallClock::install(nullptr);
        setOpenUrlHandler(nullptr);
        MenusTest::TearDown();
    }
    // The number offered today (0: no window), taken when `take`.
    int offer(bool take = true) {
        // A null window means nothing is due and becomes 0. Otherwise the window gets a frame on
        // the scene before its button callback runs, and two more to leave it; the local pointer
        // keeps it alive so that its number can still be read.
        auto award = EveryDayAward::create(false);
        if (!award) return 0;
        scene_->pushLayer(award, true);
        frames(1);
        if (take) award->cb_get(nullptr);
        frames(2);
        return award->getAwardNumber();
    }
    static int gold() { return ScoreCounter::shared().getMoney(kScoreGold); }
    // Works for whatever capacity the inventory has. The names differ (junk1, junk2 and so on), so
    // no item equals another and each needs a cell of its own.
    static void fillInventory() {
        InventoryGear& inventory = InventoryGear::shared();
        for (int i = 1; inventory.isFreeSpace(); ++i) inventory.add("junk" + toStr(i), 1);
    }

    SetClock clock;
    eng::IntrusivePtr<SmartScene> scene_;
};

TEST_F(RewardsTest, DailyRewardsRunThroughTheCycleOnConsecutiveDays) {
    EXPECT_EQ(offer(), 1);  // the first ever
    EXPECT_EQ(offer(), 0);  // the same day again
    std::vector<int> numbers;
    for (int day = 1; day <= 7; ++day) {
        clock.time += kDay;
        numbers.push_back(offer());
    }
    // Number 1 was taken before the loop, so seven more days give 2 to 6, then wrap to 1 and reach
    // 2 again: the cycle is six rewards long.
    EXPECT_EQ(numbers, (std::vector<int>{2, 3, 4, 5, 6, 1, 2}));
    EXPECT_TRUE(InventoryGear::shared().isExistEqual("power", 4));
    EXPECT_TRUE(InventoryGear::shared().isExistEqual("critvalue", 8));
}

// With the first day as D, the rewards are asked for on D, D+1, D+3, D+4 and D+1 again. The number
// goes up when the stored day is exactly yesterday; a gap of two days, or a stored day that lies
// in the future, gives 1.
TEST_F(RewardsTest, AMissedDayOrAClockSetBackStartsTheCycleAgain) {
    EXPECT_EQ(offer(), 1);
    clock.time += kDay;
    EXPECT_EQ(offer(), 2);
    clock.time += 2 * kDay;  // a day missed
    EXPECT_EQ(offer(), 1);
    clock.time += kDay;
    EXPECT_EQ(offer(), 2);
    clock.time -= 3 * kDay;  // the clock went back
    EXPECT_EQ(offer(), 1);
    clock.readable = false;  // no clock: nothing is due
    EXPECT_EQ(offer(), 0);
}

TEST_F(RewardsTest, TheSixthDayPaysGold) {
    // Sets up the state left by yesterday's fifth reward instead of playing five days: number 5
    // and day 19999, so today's offer must be 6.
    UserData::shared().write("everydayaward_awardnumber", 5);
    UserData::shared().write("everydayaward_day", int(clock.time / kDay) - 1);
    const int before = gold();
    EXPECT_EQ(offer(), 6);
    EXPECT_EQ(gold(), before + EveryDayAward::kGoldAward);
}

TEST_F(RewardsTest, AFullInventoryAsksForCellsAndANoGivesTheDayUp) {
    fillInventory();
    auto award = EveryDayAward::create(false);
    ASSERT_TRUE(award);
    scene_->pushLayer(award, true);
    frames(1);
    award->cb_get(nullptr);
    frames(1);
    auto* expand = dynamic_cast<DialogConfirm*>(scene_->getChildByName("expand"));
    ASSERT_TRUE(expand);
    EXPECT_TRUE(award->getParent());  // the reward waits
    // Still 0, the default: while the question is open the reward counts as neither taken nor
    // given up.
    EXPECT_EQ(UserData::shared().get("everydayaward_day", 0), 0);

    // A yes without the gold for the cells leaves it waiting.
    ScoreCounter::shared().setMoney(kScoreGold, 0, false);
    // The answer is passed straight to the award, which leaves the dialog open for the "no" that
    // follows.
    EXPECT_FALSE(award->expandInventoryAnswer(DialogConfirm::Yes));
    EXPECT_EQ(UserData::shared().get("everydayaward_day", 0), 0);
    expand->cb_select(nullptr, false);
    frames(2);
    EXPECT_FALSE(award->getParent());
    // Giving up still stores today and number 1, so the cycle moves on as if the gear had been
    // taken, though none was added.
    EXPECT_EQ(UserData::shared().get("everydayaward_day", 0), int(clock.time / kDay));
    EXPECT_EQ(UserData::shared().get("everydayaward_awardnumber", 0), 1);
    EXPECT_FALSE(InventoryGear::shared().isExistEqual("power", 4));
}

TEST_F(RewardsTest, ChestsFlyInsideTheMapsEdges) {
    const eng::Size area(1000, 800);
    // The target lies 50 below the start and is then kept 100 away from the edges, here x in
    // 100..900 and y in 100..700. So (990, 790) first drops to y 740 and is then cut to (900,
    // 700).
    const std::pair<eng::Vec2, eng::Vec2> cases[] = {
        {{500, 400}, {500, 350}}, {{10, 20}, {100, 100}}, {{990, 790}, {900, 700}}, {{-50, 120}, {100, 100}}};
    for (const auto& [from, to] : cases) EXPECT_EQ(ChestIcon::targetPosition(from, area), to) << from.x << "," << from.y;
    const auto macrosBefore = xmlLoader::macros::snapshot();
    auto chest = ChestIcon::create({990, 20}, area);
    ASSERT_TRUE(chest);
    // The chest's macros were its layout's alone.
    EXPECT_EQ(xmlLoader::macros::snapshot(), macrosBefore);
    scene_->addChild(chest);
    // Sixty frames are enough for the flight to end. From (990, 20) y would drop to -30 and is
    // raised to 100, while x is cut to 900.
    frames(60);
    EXPECT_EQ(chest->getPosition(), eng::Vec2(900, 100));
}

TEST_F(RewardsTest, AChestGivesItsRewardOnce) {
    // The fixture's only possible reward: 25 gold, doubled.
    for (int i = 0; i < 20; ++i) {
        // A chest draws its reward when it is created, so twenty in a row are checked to agree on
        // 25 * 2 = 50.
        auto chest = ChestIcon::create({300, 300});
        ASSERT_TRUE(chest && chest->getAward());
        EXPECT_EQ(chest->getAward()->getValue(), 50);
    }
    auto chest = ChestIcon::create({300, 300});
    auto* count = dynamic_cast<eng::Label*>(chest->getChildByName("count"));
    ASSERT_TRUE(count);
    EXPECT_EQ(count->getString(), "50");  // the layout shows what is inside
    const int before = gold();
    chest->open();
    // The first open() used the award up, so the second must not pay: the gold rises by 50, not by
    // 100.
    chest->open();
    EXPECT_EQ(gold(), before + 50);
    EXPECT_FALSE(chest->getAward());
}

TEST_F(RewardsTest, AChestsGearNeedsRoomAndIsLostWithout) {
    // The gearchest folder is searched first, so its files win over those of the same name in the
    // base tree.
    eng::FileUtils::getInstance().setSearchPaths({"gearchest", ""});
    auto chest = ChestIcon::create({300, 300});
    ASSERT_TRUE(chest && chest->getAward());
    eng::Node* gear = chest->getChildByName("gear");
    auto* count = dynamic_cast<eng::Label*>(chest->getChildByName("count"));
    ASSERT_TRUE(gear && count);
    EXPECT_TRUE(gear->isVisible());  // the layout shows a gear item inside
    EXPECT_EQ(count->getString(), "0");
    // Filled after the chest was made, because room is looked for when the chest opens and not
    // when its reward is drawn.
    fillInventory();
    chest->open();
    frames(1);
    EXPECT_TRUE(scene_->getChildByName("expand"));  // more cells are offered
    EXPECT_FALSE(InventoryGear::shared().isExistEqual("rate", 3));
    EXPECT_FALSE(chest->getAward());  // and the gear is gone

    // With room the gear comes, and counts as found for the quests.
    InventoryGear::shared().capacityAdd(1);
    // fillInventory() stopped at exactly full, so the one added cell is the room this gear needs.
    auto another = ChestIcon::create({300, 300});
    another->open();
    EXPECT_TRUE(InventoryGear::shared().isExistEqual("rate", 3));
    // The key joins a prefix with the gear's name and level, rate and 3. The gear lost above was
    // not counted, or this would be 2.
    EXPECT_EQ(UserData::shared().get("QuestTaskGearFindrate3", 0), 1);
}

TEST_F(RewardsTest, RatingOpensTheHomePageOnlyWhenThereIsOne) {
    EXPECT_FALSE(RateMe::create("ini/layers/rateme.xml", false));  // never by itself
    setOpenUrlHandler([](const std::string& address) { openedUrls().push_back(address); });
    openedUrls().clear();

    // With true the window is built even without a page, but its rate button stays hidden.
    auto none = RateMe::create("ini/layers/rateme.xml", true);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->getChildByPath("menu/rate")->isVisible());  // no page set
    EXPECT_FALSE(StorePage::open());

    // The page comes from the content, so another search path supplies one, and a second window is
    // built to pick it up.
    eng::FileUtils::getInstance().setSearchPaths({"homepage", ""});
    auto window = RateMe::create("ini/layers/rateme.xml", true);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->getChildByPath("menu/rate")->isVisible());
    scene_->pushLayer(window, true);
    frames(1);
    window->rate();
    EXPECT_EQ(openedUrls(), (std::vector<std::string>{"https://example.org/palisade"}));
    EXPECT_TRUE(UserData::shared().get("ratemealreadyrated", false));
}

TEST_F(RewardsTest, OnlyWebAddressesAreOpened) {
    const std::pair<const char*, bool> cases[] = {{"https://example.org/a?b=c", true},
                                                  {"http://example.org", true},
                                                  {"", false},
                                                  {"file:///etc/passwd", false},
                                                  {"javascript:alert(1)", false},
                                                  {"https://example.org/a b", false},
                                                  {"https://example.org/\n; rm -rf ~", false},
                                                  {"  https://example.org", false}};
    for (const auto& [text, web] : cases) EXPECT_EQ(StorePage::isWebAddress(text), web) << text;
}

}  // namespace
