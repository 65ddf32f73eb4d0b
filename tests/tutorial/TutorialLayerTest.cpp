// What a tutorial's layout does to the screen and the game: placing and
// attaching, the blocking group, the closing tap, the money, the waves, the
// gear gift, the story's ending and its own events.
#include "TutorialTestSupport.h"

#include <algorithm>

#include "engine/EventListenerTouchAllAtOnce.h"
#include "gamescene/GearStock.h"

namespace {

// An inventory kept in memory that begins full, with two of two cells used and no named items.
// Equal items share a cell, and only level 1 counts as equal, so a gift asked about at another
// level would find nothing to join.
class FakeStock : public GearStock {
public:
    bool isFreeSpace() const override { return used < capacity; }
    bool isExistEqual(const std::string& name, int level) const override {
        return level == 1 && std::find(items.begin(), items.end(), name) != items.end();
    }
    void capacityAdd(int cells) override { capacity += cells; }
    void add(const std::string& name, int) override {
        // The lookup must come before the push, or the new item would find itself and no cell
        // would ever be counted as used.
        if (!isExistEqual(name, 1)) ++used;
        items.push_back(name);
    }
    int capacity = 2, used = 2;
    std::vector<std::string> items;
};

}  // namespace

// With "autopos" before "pos" the two add up: the spot at (100, 50) moved by (10, -5) gives (110,
// 45). Without "autopos" the same "pos" gives (10, -5) itself. The first "next" closes "a" and
// opens "b"; the second closes "b", which has then used up its single showing and does not open
// again.
TEST_F(TutorialTest, PointsAtANodeAndMovesByAPointInTheOrderWritten) {
    tutorials(R"(<a filename="ini/tutorial/a.xml"/><b filename="ini/tutorial/b.xml"/><c filename="ini/tutorial/c.xml"/>)",
              R"(<a value="a"/><next value="b"/><c value="c"/>)", R"(<next value="a"/><next value="b"/>)");
    layout("a", R"(parent="main" autopos="main/spot" pos="10x-5")");
    layout("b", R"(parent="main" pos="10x-5")");
    layout("c", R"(parent="main/nosuch" autopos="main/nosuch" pos="1x1")");
    SmartScene* scene = runScene();
    ASSERT_TRUE(manager().dispatch("a"));
    EXPECT_EQ(manager().getCurrent()->getPosition(), eng::Vec2(110, 45));
    EXPECT_EQ(manager().getCurrent()->getParent(), scene->getMainLayer());
    ASSERT_TRUE(manager().dispatch("next"));
    ASSERT_EQ(current(), "b");
    EXPECT_EQ(manager().getCurrent()->getPosition(), eng::Vec2(10, -5));
    // Paths that find nothing leave it unattached, where "pos" put it.
    ASSERT_TRUE(manager().dispatch("next"));
    ASSERT_TRUE(manager().dispatch("c"));
    // An unattached tutorial still becomes the current one; it would be closed only at the next
    // dispatched moment.
    ASSERT_EQ(current(), "c");
    EXPECT_EQ(manager().getCurrent()->getParent(), nullptr);
    EXPECT_EQ(manager().getCurrent()->getPosition(), eng::Vec2(1, 1));
}

// The blocking tutorial forms a second group over the main one, and the main layer stops running
// until that group is gone. The tap counts as an ordinary closing, so the saved count ends at 2:
// one for the opening, one for the closing.
TEST_F(TutorialTest, ABlockingTutorialIsAModalGroupThatTheTapCloses) {
    tutorials(R"(<modal filename="ini/tutorial/modal.xml"/>)", R"(<e value="modal"/>)");
    layout("modal", R"(asblockinglayer="yes" closebytap="yes")");
    SmartScene* scene = runScene();
    // A listener of the screen below: a swallowed tap never reaches it.
    int behind = 0;
    auto listener = eng::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [&behind](const std::vector<eng::Touch*>&, eng::Event*) { ++behind; };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);

    ASSERT_TRUE(manager().dispatch("e"));
    EXPECT_EQ(scene->getGroupCount(), 2u);
    EXPECT_FALSE(scene->getMainLayer()->isRunning());
    frames(1);
    auto& events = eng::Director::getInstance().getEventDispatcher();
    events.dispatchTouchesBegan({{0, {500, 500}}});
    EXPECT_EQ(current(), "modal");  // it closes when the finger lifts
    events.dispatchTouchesEnded({{0, {500, 500}}});
    EXPECT_EQ(current(), "");
    EXPECT_EQ(count("modal"), 2);
    EXPECT_EQ(scene->getGroupCount(), 1u);
    EXPECT_TRUE(scene->getMainLayer()->isRunning());
    EXPECT_EQ(behind, 0);
    // The listener holds a reference to the local counter, so it has to be removed before the test
    // returns.
    events.removeEventListener(listener.get());
}

// The layout asks for closing by tap, but its own "onenter" event switches that off while it
// opens, and the later value wins. The check is that a full tap, down and up, leaves the tutorial
// open.
TEST_F(TutorialTest, WithoutTheTapItLetsTouchesThrough) {
    tutorials(R"(<a filename="ini/tutorial/a.xml"/>)", R"(<e value="a"/>)");
    layout("a", R"(parent="main" closebytap="yes")",
           R"(<events><e name="onenter"><setproperty property="closebytap" value="no"/></e></events>)");
    runScene();
    ASSERT_TRUE(manager().dispatch("e"));
    EXPECT_FALSE(manager().getCurrent()->isClosedByTap());
    auto& events = eng::Director::getInstance().getEventDispatcher();
    events.dispatchTouchesBegan({{0, {500, 500}}});
    events.dispatchTouchesEnded({{0, {500, 500}}});
    EXPECT_EQ(current(), "a");
}

// "minsilver" is a floor, not a gift: 50 becomes 120, while 200 and 120 stay as they are. The
// tutorial is shown once per case, so it needs count="3"; with the default of one showing the
// second case would not open.
TEST_F(TutorialTest, StartingMoneyIsRaisedNeverLoweredAndTheWavesPause) {
    tutorials(R"(<a filename="ini/tutorial/a.xml" count="3"/><b filename="ini/tutorial/b.xml"/>)",
              R"(<a value="a"/><b value="b"/>)", R"(<stop value="a"/><stop value="b"/>)");
    layout("a", R"(parent="main" minsilver="120" wavespause="yes" addgold="500" shopgift="bonusitem_bomb")",
           R"(<events><e name="onexit"><setproperty property="wavespause" value="no"/></e></events>)");
    // Outside a battle the battle-only attributes do nothing.
    layout("b", R"(parent="main" blockgamelayer="yes" excludetower="cannon" unexcludetower="cannon")");
    runScene();
    ScoreCounter& scores = ScoreCounter::shared();
    struct Case { int before, after; };
    for (Case c : {Case{50, 120}, Case{200, 200}, Case{120, 120}}) {
        scores.setMoney(kScoreBattleMoney, c.before, false);
        // Each case starts with the waves running, so the pause checked below can only come from
        // this opening.
        WaveGenerator::shared().resume();
        ASSERT_TRUE(manager().dispatch("a"));
        EXPECT_EQ(scores.getMoney(kScoreBattleMoney), c.after) << c.before;
        EXPECT_FALSE(WaveGenerator::shared().isRunning());
        ASSERT_TRUE(manager().dispatch("stop"));
        EXPECT_TRUE(WaveGenerator::shared().isRunning());  // its exit resumed them
    }
    // After three showings "addgold" has left this gold balance at 0, while "shopgift" is kept as
    // a string in the user data and outlasts the closing.
    EXPECT_EQ(scores.getMoney(kScoreGold), 0);
    EXPECT_EQ(UserData::shared().get_str("shopgift"), "bonusitem_bomb");
    EXPECT_TRUE(manager().dispatch("b"));
}

// Gifts with a count of zero or less are dropped. Bow finds the stock full and takes it from 2
// cells to 3, filling the new one; sword finds it full again and adds 3, making 6. The three
// swords share one cell, so 4 of the 6 end up used.
TEST_F(TutorialTest, AGearGiftMakesRoomInAFullInventory) {
    tutorials(R"(<a filename="ini/tutorial/a.xml" count="9"/>)", R"(<e value="a"/>)", R"(<stop value="a"/>)");
    layout("a", R"(parent="main" addgears="sword:3,axe:0,shield:-2,bow:1")");
    runScene();
    FakeStock stock;
    // The manager keeps this pointer between dispatches and the stock is a local, so the pointer
    // must be cleared before the test ends.
    manager().setGearStock(&stock);
    ASSERT_TRUE(manager().dispatch("e"));
    // Key order: bow (grows by 1), sword (grows by 3); the others give nothing.
    EXPECT_EQ(stock.capacity, 6);
    EXPECT_EQ(stock.items, (std::vector<std::string>{"bow", "sword", "sword", "sword"}));
    // With an idle item to join, or a free cell, it does not grow.
    ASSERT_TRUE(manager().dispatch("stop"));
    ASSERT_TRUE(manager().dispatch("e"));
    EXPECT_EQ(stock.capacity, 6);
    // The second showing adds the same four items again, and all of them join the bow and sword
    // already there.
    EXPECT_EQ(stock.items.size(), 8u);
    // Without an inventory the gift gives nothing.
    ASSERT_TRUE(manager().dispatch("stop"));
    manager().setGearStock(nullptr);
    EXPECT_TRUE(manager().dispatch("e"));
}

// Of the three descriptions tried, only the "select_end" one yields a callback. The number at its
// end is the value stored, and calling it also closes the tutorial, which counts as a complete
// showing.
TEST_F(TutorialTest, TheStoryEndingIsStoredAndClosesTheTutorial) {
    tutorials(R"(<story filename="ini/tutorial/story.xml" forced="yes"/>)", R"(<e value="story"/>)");
    layout("story", R"(parent="main")");
    runScene();
    ASSERT_TRUE(manager().dispatch("e"));
    Tutorial* story = manager().getCurrent();
    EXPECT_FALSE(story->get_callback_by_description("close"));
    EXPECT_FALSE(story->get_callback_by_description("runevent:x"));
    MenuCallback second = story->get_callback_by_description("select_end2");
    ASSERT_TRUE(second);
    // The callback works without a sender. It closes the tutorial, so the raw story pointer is not
    // used after this.
    second(nullptr);
    EXPECT_EQ(UserData::shared().get("selecthystoryend", 0), 2);
    EXPECT_EQ(current(), "");
    EXPECT_EQ(count("story"), 2);
    // Written to the save at once.
    restart();
    EXPECT_EQ(UserData::shared().get("selecthystoryend", 0), 2);
}

// Sharing a name with a listed tutorial is not enough to be counted. Recreating the manager closes
// the real "a" and brings its count to 2; closing the stray one then takes it off the scene but
// leaves the 2 alone.
TEST_F(TutorialTest, ATutorialNotCurrentClosesUncounted) {
    tutorials(R"(<a filename="ini/tutorial/a.xml"/>)", R"(<e value="a"/>)");
    layout("a");
    runScene();
    ASSERT_TRUE(manager().dispatch("e"));
    // Holding the first tutorial keeps it alive past recreate, so the stray one cannot be given
    // the same address.
    eng::IntrusivePtr<Tutorial> old(manager().getCurrent());
    manager().recreate();
    auto stray = Tutorial::create();
    stray->setName("a");
    eng::Director::getInstance().getRunningScene()->addChild(stray);
    EXPECT_TRUE(manager().close(stray.get()));
    EXPECT_EQ(stray->getParent(), nullptr);
    EXPECT_EQ(count("a"), 2);
    EXPECT_FALSE(manager().close(nullptr));
}
