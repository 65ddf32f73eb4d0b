/*
 * Sends synthetic touches through the event dispatcher and checks which menu item becomes selected
 * and which item callbacks run. The callbacks append names to one shared list, so comparing that
 * list shows both what was activated and in what order. A gesture is a press, optional moves and a
 * release or a cancel, all under the same touch id. The base fixture has to start the running
 * scene before the menu is added to it. The later tests work on the items directly, for their
 * images, rectangle, enabled state and alignment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "RunningSceneTest.h"

using namespace eng;

namespace {

// A running scene with a menu at the origin holding two 100 x 50 items:
// "a" centred on (100, 100) and "b" centred on (300, 100).
struct MenuTest : RunningSceneTest {
    // Both references are taken when the fixture is constructed, before SetUp() resets the
    // director, so they rely on reset() keeping the same dispatcher object.
    Director& director = Director::getInstance();
    EventDispatcher& dispatcher = director.getEventDispatcher();
    IntrusivePtr<Menu> menu;
    IntrusivePtr<MenuItemSprite> a, b;
    // Names in callback order; a trailing "?" marks a callback whose sender was not the item
    // itself.
    std::vector<std::string> activated;

    // The base call comes first because it creates the scene used below. With the menu at (0, 0),
    // item positions double as touch coordinates.
    void SetUp() override {
        RunningSceneTest::SetUp();
        a = item("a", {100, 100});
        b = item("b", {300, 100});
        menu = Menu::createWithItems({a, b});
        menu->setPosition(0, 0);
        scene->addChild(menu);
    }

    static IntrusivePtr<Node> image(Size size) {
        auto n = Node::create();
        n->setContentSize(size);
        return n;
    }
    IntrusivePtr<MenuItemSprite> item(const std::string& name, Vec2 at) {
        auto it = MenuItemSprite::create(image({100, 50}), image({100, 50}), [this, name](Ref* sender) {
            activated.push_back(name + (dynamic_cast<Node*>(sender)->getName() == name ? "" : "?"));
        });
        it->setName(name);
        it->setPosition(at);
        return it;
    }
    void down(Vec2 p) { dispatcher.dispatchTouchesBegan({{0, p}}); }
    void move(Vec2 p) { dispatcher.dispatchTouchesMoved({{0, p}}); }
    void up(Vec2 p) { dispatcher.dispatchTouchesEnded({{0, p}}); }
};

using Names = std::vector<std::string>;

TEST_F(MenuTest, ReleaseOverThePressedItemActivatesItWithItselfAsSender) {
    // Item a covers x 50 to 150 and y 75 to 125. Press and release are different points inside it,
    // so the release need not hit the exact spot of the press.
    down({90, 110});
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(activated.empty());  // nothing happens on press
    up({95, 105});
    EXPECT_EQ(activated, Names{"a"});
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
}

TEST_F(MenuTest, ActivationNeedsTheReleaseOverTheSelectedItem) {
    struct Case {
        const char* what;
        std::vector<Vec2> moves;
        Vec2 release;
        Names expected;
    };
    // The point (200, 100) lies in the gap between a, which ends at x 150, and b, which starts at
    // x 250. The last two cases release over an item that no move has selected, so neither item
    // fires.
    const Case cases[] = {
        {"slide off and release outside", {{200, 100}}, {200, 100}, {}},
        {"slide to b and release there", {{200, 100}, {300, 100}}, {300, 100}, {"b"}},
        {"slide off and back", {{200, 100}, {100, 100}}, {100, 100}, {"a"}},
        {"release over b without a move", {}, {300, 100}, {}},
        {"slide to b, release over a without a move", {{300, 100}}, {100, 100}, {}},
    };
    for (const auto& c : cases) {
        activated.clear();
        down({100, 100});
        for (Vec2 p : c.moves) move(p);
        up(c.release);
        EXPECT_EQ(activated, c.expected) << c.what;
        EXPECT_FALSE(a->isSelected() || b->isSelected()) << c.what;
    }
}

TEST_F(MenuTest, SelectionFollowsTheFinger) {
    down({100, 100});
    move({300, 100});
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), b.get());
    move({500, 500});
    EXPECT_FALSE(b->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
}

TEST_F(MenuTest, TouchesOutsideItemsOrOnDisabledItemsAreNotClaimed) {
    // A fixed listener behind the menu sees what the menu lets through.
    int behind = 0;
    auto fallback = EventListenerTouchOneByOne::create();
    fallback->onTouchBegan = [&](Touch*, Event*) {
        ++behind;
        // Declining the touch keeps this listener a plain counter of the presses that reach it.
        return false;
    };
    dispatcher.addEventListenerWithFixedPriority(fallback, 1);

    down({100, 100});  // claimed and swallowed
    up({100, 100});
    EXPECT_EQ(behind, 0);

    down({700, 700});
    up({700, 700});
    EXPECT_EQ(behind, 1);

    // Each obstacle is undone before the next one is tried, so every step of the count has a
    // single cause.
    a->setEnabled(false);
    down({100, 100});
    up({100, 100});
    EXPECT_EQ(behind, 2);
    a->setEnabled(true);

    b->setVisible(false);
    down({300, 100});
    up({300, 100});
    EXPECT_EQ(behind, 3);

    menu->setEnabled(false);
    down({100, 100});
    up({100, 100});
    EXPECT_EQ(behind, 4);
    menu->setEnabled(true);

    // An invisible ancestor hides the whole menu.
    auto holder = Node::create();
    scene->addChild(holder);
    // The fixture's own pointer keeps the menu alive while it has no parent.
    menu->removeFromParent(false);
    holder->addChild(menu);
    holder->setVisible(false);
    down({100, 100});
    up({100, 100});
    EXPECT_EQ(behind, 5);
    EXPECT_EQ(activated, Names{"a"});  // only the first touch
}

// The enabled state counts at release too, not just when the press is claimed.
TEST_F(MenuTest, AnItemDisabledDuringTheTouchIsNotActivated) {
    down({100, 100});
    a->setEnabled(false);
    up({100, 100});
    EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, CancelledTouchOrMenuLeavingTheStageActivatesNothing) {
    down({100, 100});
    dispatcher.dispatchTouchesCancelled({{0, {100, 100}}});
    EXPECT_FALSE(a->isSelected());

    down({100, 100});
    // Leaving the scene in mid-touch ends the selection, so the release below finds nothing to
    // activate even though the menu is back under the scene by then.
    menu->removeFromParent(false);
    EXPECT_FALSE(a->isSelected());
    scene->addChild(menu);
    up({100, 100});
    EXPECT_TRUE(activated.empty());

    // The menu is usable again afterwards.
    down({100, 100});
    up({100, 100});
    EXPECT_EQ(activated, Names{"a"});
}

TEST_F(MenuTest, CallbackMayTearDownTheMenu) {
    // The callback drops the fixture's references to the menu and to a while the release is still
    // being handled. It then still uses its captures, so the item and its callback have to stay
    // alive until it returns.
    a->setCallback([&](Ref*) {
        menu->removeFromParent();
        menu.reset();
        a.reset();
        activated.push_back("gone");
    });
    down({100, 100});
    up({100, 100});
    EXPECT_EQ(activated, Names{"gone"});
    // The menu's touch listener has to go away together with the menu.
    EXPECT_EQ(dispatcher.getListenerCount(), 0u);
}

TEST_F(MenuTest, MenuItemSpriteShowsTheImageOfItsState) {
    auto normal = image({80, 40}), selected = image({80, 40}), disabled = image({80, 40});
    auto it = MenuItemSprite::create(normal, selected, disabled);
    EXPECT_EQ(it->getContentSize(), Size(80, 40));
    // Gives one letter for each visible image, so a result of "n" also proves that the other two
    // are hidden.
    auto shown = [&] {
        std::string s;
        if (normal->isVisible()) s += "n";
        if (selected->isVisible()) s += "s";
        if (disabled->isVisible()) s += "d";
        return s;
    };
    EXPECT_EQ(shown(), "n");
    it->selected();
    EXPECT_EQ(shown(), "s");
    it->unselected();
    it->setEnabled(false);
    EXPECT_EQ(shown(), "d");
    // The disabled look wins over the selected one.
    it->selected();
    EXPECT_EQ(shown(), "d");

    // Without a disabled image the normal one stands in.
    auto plain = MenuItemSprite::create(image({10, 10}), nullptr);
    plain->setEnabled(false);
    EXPECT_TRUE(plain->getNormalImage()->isVisible());
    // There is no selected image here either, so the normal one has to stay visible in this state
    // as well.
    plain->selected();
    plain->setEnabled(true);
    EXPECT_TRUE(plain->getNormalImage()->isVisible());

    // Replacing an image drops the old child.
    auto other = image({20, 30});
    it->setNormalImage(other);
    EXPECT_EQ(normal->getParent(), nullptr);
    EXPECT_EQ(other->getParent(), it.get());
    EXPECT_EQ(it->getContentSize(), Size(20, 30));
}

TEST_F(MenuTest, RectIsPlacedByAnchorAndIgnoresScale) {
    a->setScale(2);
    // With the centre anchor the left edge is 100 - 50 = 50 and the bottom 100 - 25 = 75. With
    // anchor (0, 1) the left edge is 100 and the bottom 100 - 50 = 50.
    EXPECT_EQ(a->rect(), Rect(50, 75, 100, 50));
    a->setAnchorPoint({0, 1});
    EXPECT_EQ(a->rect(), Rect(100, 50, 100, 50));
}

TEST_F(MenuTest, DisabledItemIgnoresActivate) {
    a->setEnabled(false);
    a->activate();
    EXPECT_TRUE(activated.empty());
    a->setEnabled(true);
    a->activate();
    EXPECT_EQ(activated, Names{"a"});
}

TEST_F(MenuTest, AlignVerticallyStacksAroundTheOrigin) {
    // Two heights of 50 plus 10 padding make 110, so the stack runs from 55 down to -55. The first
    // item is centred at 55 - 25 = 30 and the second at -30. In a row without padding the total is
    // 200, which puts the centres at -50 and 50.
    menu->alignItemsVerticallyWithPadding(10);
    EXPECT_EQ(a->getPosition(), Vec2(0, 30));
    EXPECT_EQ(b->getPosition(), Vec2(0, -30));
    menu->alignItemsHorizontallyWithPadding(0);
    EXPECT_EQ(a->getPosition(), Vec2(-50, 0));
    EXPECT_EQ(b->getPosition(), Vec2(50, 0));
}

}  // namespace
