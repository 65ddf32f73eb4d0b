/*
 * Drives InputMonkey, a seeded source of random input, against a running scene and checks what
 * arrives at the listeners. The fixture registers touch, key and mouse listeners that write events
 * into a text log and keep finger counts, points and modifiers beside it. play() alternates monkey
 * steps with director frames, then releases whatever is still held and returns the log. The tests
 * use these records to check repeatability, balanced presses and screen bounds. Menus built with
 * item() show which buttons the monkey can aim at and how often it does.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerMouse.h"
#include "engine/EventListenerTouchAllAtOnce.h"
#include "engine/InputMonkey.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "RunningSceneTest.h"

using namespace eng;

namespace {

// A running scene whose listeners write down every event the monkey sends.
struct InputMonkeyTest : RunningSceneTest {
    Director& director = Director::getInstance();
    EventDispatcher& dispatcher = director.getEventDispatcher();
    std::vector<std::string> log;
    std::map<int, int> fingersDown;  // finger id: began minus ended or cancelled
    std::vector<Vec2> points;
    std::vector<unsigned> enterModifiers;  // of each Enter press

    void SetUp() override {
        RunningSceneTest::SetUp();
        auto touches = EventListenerTouchAllAtOnce::create();
        // Builds the handler for one touch phase. sign is what the phase adds to the finger's
        // count: 1 for began, 0 for moved, -1 for ended or cancelled. A finger that has come up
        // again is therefore back at 0.
        auto note = [this](const char* what, int sign) {
            return [this, what, sign](const std::vector<Touch*>& list, Event*) {
                for (Touch* t : list) {
                    fingersDown[t->getId()] += sign;
                    points.push_back(t->getLocation());
                    log.push_back(std::string(what) + std::to_string(t->getId()) + "@" +
                                  std::to_string(int(t->getLocation().x)) + "," +
                                  std::to_string(int(t->getLocation().y)));
                }
            };
        };
        touches->onTouchesBegan = note("began", 1);
        touches->onTouchesMoved = note("moved", 0);
        touches->onTouchesEnded = note("ended", -1);
        touches->onTouchesCancelled = note("cancelled", -1);
        dispatcher.addEventListenerWithFixedPriority(touches, 1);
        auto keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode key, Event* event) {
            const unsigned modifiers = static_cast<EventKeyboard*>(event)->getModifiers();
            // Only Enter is given a modifier in play(), so its presses alone are collected for
            // checking Alt.
            if (key == KeyCode::Enter) enterModifiers.push_back(modifiers);
            log.push_back("key" + std::string(keyCodeName(key)) + "+" + std::to_string(modifiers));
        };
        dispatcher.addEventListenerWithFixedPriority(keys, 1);
        auto mouse = EventListenerMouse::create();
        mouse->onMouseScroll = [this](EventMouse* e) { log.push_back("wheel" + std::to_string(int(e->getScrollY()))); };
        mouse->onMouseMove = [this](EventMouse* e) { points.push_back(e->getLocation()); log.push_back("move"); };
        mouse->onMouseDown = [this](EventMouse*) { log.push_back("button"); };
        dispatcher.addEventListenerWithFixedPriority(mouse, 1);
    }

    // Runs a monkey for some frames (with the director's frames between)
    // and returns what the listeners saw.
    std::vector<std::string> play(uint32_t seed, int frames) {
        // Only the log starts afresh. fingersDown, points and enterModifiers keep growing over
        // several plays, so a test that needs them per run clears them itself.
        log.clear();
        // A new monkey for each call starts its random sequence from the seed, so two plays can be
        // compared line by line.
        InputMonkey monkey(seed);
        monkey.setKeys({{KeyCode::Space}, {KeyCode::Enter, kModAlt}, {KeyCode::P}});
        for (int i = 0; i < frames; ++i) {
            monkey.step(director);
            frame(1.0f / 60);
        }
        // The last frame may fall in the middle of a touch or a key press. Releasing lets go of
        // it, so the finger counts balance and the next play starts with nothing held.
        monkey.release(director);
        return log;
    }

    // Adds an 80x40 button that counts its presses. The callback holds a reference to the counter,
    // so the counter must outlive any press of the item.
    IntrusivePtr<MenuItem> item(Menu& menu, Vec2 at, int& presses) {
        auto i = MenuItem::create([&presses](Ref*) { ++presses; });
        i->setContentSize({80, 40});
        i->setPosition(at);
        menu.addItem(i);
        return i;
    }
};

TEST_F(InputMonkeyTest, OneSeedGivesTheSameInputAndLeavesTheBattlesGeneratorAlone) {
    std::srand(99);
    const int expected = std::rand();
    // Seeding again with 99 rewinds the C generator. If anything drew from it during the 3000
    // frames, the next rand() would no longer be the first value of the sequence.
    std::srand(99);
    const auto first = play(7, 3000);
    EXPECT_EQ(std::rand(), expected) << "the monkey drew from the C generator";
    EXPECT_EQ(play(7, 3000), first);
    EXPECT_NE(play(8, 3000), first);
    // Something of every kind happened.
    auto count = [&](const std::string& prefix) {
        int n = 0;
        // rfind with position 0 matches only at the start of the line, and the comparison adds 1
        // or 0.
        for (const auto& line : first) n += line.rfind(prefix, 0) == 0;
        return n;
    };
    EXPECT_GT(count("began0"), 50);
    EXPECT_GT(count("began1"), 0) << "no pinch";
    EXPECT_GT(count("moved0"), 50);
    EXPECT_GT(count("wheel"), 0);
    EXPECT_GT(count("move"), 0);
    EXPECT_GT(count("button"), 0);
    // Escape is not among the keys given to setKeys, so the monkey sends it of its own accord.
    EXPECT_GT(count("keyescape"), 0) << "no back key";
    EXPECT_GT(count("keyspace"), 0);
}

TEST_F(InputMonkeyTest, FingersComeUpModifiersAreHeldAroundTheirKeyAndPointsStayOnScreen) {
    // Stopped at any frame, the monkey lifts what it holds.
    for (int frames : {1, 7, 500, 4001}) {
        // Cleared so that an imbalance is reported for the run length that caused it.
        fingersDown.clear();
        play(11, frames);
        for (const auto& [id, down] : fingersDown) EXPECT_EQ(down, 0) << "finger " << id << " after " << frames;
    }
    EXPECT_EQ(dispatcher.getKeyModifiers(), kModNone);
    // Without this the loop below would pass with no Enter press seen at all.
    ASSERT_FALSE(enterModifiers.empty());
    for (unsigned m : enterModifiers) EXPECT_EQ(m, unsigned(kModAlt));
    const Size design = director.getDesignResolutionSize();
    // Holds the touch and mouse move positions of all four runs, 1 + 7 + 500 + 4001 = 4509 monkey
    // steps.
    for (Vec2 p : points) {
        ASSERT_GE(p.x, 0);
        ASSERT_LE(p.x, design.width);
        ASSERT_GE(p.y, 0);
        ASSERT_LE(p.y, design.height);
    }
}

TEST_F(InputMonkeyTest, PressablePointsAreThoseOfVisibleEnabledItemsInEnabledMenus) {
    // One counter per button, so a wrong press shows which rule was broken: the item's own state,
    // its menu's, or a hidden ancestor's.
    int pressed = 0, disabled = 0, hidden = 0, hiddenParent = 0, inDisabledMenu = 0, moved = 0;
    auto menu = Menu::create();
    scene->addChild(menu);
    item(*menu, {100, 100}, pressed);
    item(*menu, {300, 100}, disabled)->setEnabled(false);
    item(*menu, {500, 100}, hidden)->setVisible(false);
    auto off = Menu::create();
    off->setEnabled(false);
    scene->addChild(off);
    // The item itself is enabled and visible; only its menu rules it out.
    item(*off, {-300, -200}, inDisabledMenu);
    auto invisible = Node::create();
    invisible->setVisible(false);
    scene->addChild(invisible);
    auto under = Menu::create();
    invisible->addChild(under);
    item(*under, {-100, 200}, hiddenParent);
    // A menu inside a moved, scaled node: the point follows the transform.
    auto holder = Node::create();
    holder->setPosition({-400, 50});
    // Halves the item's offset within its menu, from (200, -300) to (100, -150), so a point
    // computed without the scale would miss the button.
    holder->setScale(0.5f);
    scene->addChild(holder);
    auto inner = Menu::create();
    holder->addChild(inner);
    item(*inner, {200, -300}, moved);

    const auto found = InputMonkey::pressablePoints(*scene);
    // Only the plain button and the one in the scaled node qualify.
    ASSERT_EQ(found.size(), 2u);
    for (Vec2 p : found) {
        // A began and an ended at the same point make a tap. It goes through the real dispatcher,
        // so it proves that the point hits the button and not merely that one was returned.
        dispatcher.dispatchTouchesBegan({{0, p}});
        dispatcher.dispatchTouchesEnded({{0, p}});
    }
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(moved, 1);
    // Counters never go below zero, so a sum of 0 means that none of the four was pressed.
    EXPECT_EQ(disabled + hidden + hiddenParent + inDisabledMenu, 0);
}

TEST_F(InputMonkeyTest, AboutHalfOfTheTapsPressAButton) {
    int presses = 0;
    auto menu = Menu::create();
    scene->addChild(menu);
    item(*menu, {0, 0}, presses);
    InputMonkey monkey(5);
    for (int i = 0; i < 20000; ++i) {
        monkey.step(director);
        frame(1.0f / 60);
    }
    const auto& c = monkey.counts();
    // Enough taps for the share to mean something: with 1000 independent even choices the standard
    // deviation is about 0.016, so the 0.05 allowed below is roughly three of them.
    ASSERT_GT(c.taps, 1000u);
    EXPECT_NEAR(double(c.itemTaps) / double(c.taps), 0.5, 0.05);
    // Every aimed tap pressed it; a few random taps and drags may too.
    EXPECT_GE(uint64_t(presses), c.itemTaps);
    // Leaves room for stray presses up to a twentieth of the taps. With 2000 taps, 1000 of them
    // aimed, between 1000 and 1099 presses pass.
    EXPECT_LT(uint64_t(presses), c.itemTaps + c.taps / 20);
}

}  // namespace
