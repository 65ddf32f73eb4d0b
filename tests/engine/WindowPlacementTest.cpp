/*
 * Checks where a window opens for a wanted rectangle and a set of screens, and that a stored
 * placement can be read back. A table of cases drives placeWindow, which gets the screens as an
 * argument, so no real display is involved. The store test goes through the shared UserDefault in
 * a scratch directory.
 */
#include "engine/WindowPlacement.h"

#include <gtest/gtest.h>

#include "support/ScratchDir.h"
#include "engine/UserDefault.h"

namespace {

using eng::WindowRect;

const WindowRect kLaptop{0, 0, 1920, 1080};
const WindowRect kRightMonitor{1920, 0, 2560, 1440};

// When known is false only the size of wanted counts, not its position. The first entry in screens
// is the one a window falls back to.
struct PlacementCase {
    const char* what;
    WindowRect wanted;
    bool known;
    std::vector<WindowRect> screens;
    WindowRect expected;
};

class PlacementRule : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementRule, OpensWhereThePlayerCanReachIt) {
    const PlacementCase& c = GetParam();
    EXPECT_EQ(eng::placeWindow(c.wanted, c.known, c.screens), c.expected) << c.what;
}

// A known rectangle is kept only if it lies wholly inside one screen: 640 + 1280 = 1920 just fits,
// 700 + 1280 = 1980 does not. Otherwise the window is centred on the first screen, at (1920 -
// 1280) / 2 = 320 and (1080 - 720) / 2 = 180, and cut down to the screen's size if larger.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementRule,
    ::testing::Values(
        PlacementCase{"first run: centred", {0, 0, 1280, 720}, false, {kLaptop}, {320, 180, 1280, 720}},
        PlacementCase{"as stored", {100, 50, 1280, 720}, true, {kLaptop}, {100, 50, 1280, 720}},
        PlacementCase{"on the second screen", {2500, 300, 1600, 900}, true, {kLaptop, kRightMonitor},
                      {2500, 300, 1600, 900}},
        PlacementCase{"that screen unplugged: centred on the first", {2500, 300, 1600, 900}, true, {kLaptop},
                      {160, 90, 1600, 900}},
        PlacementCase{"title bar above the screen", {100, -40, 1280, 720}, true, {kLaptop}, {320, 180, 1280, 720}},
        PlacementCase{"only a sliver left on screen", {1880, 100, 1280, 720}, true, {kLaptop}, {320, 180, 1280, 720}},
        PlacementCase{"partly off the right edge", {700, 100, 1280, 720}, true, {kLaptop}, {320, 180, 1280, 720}},
        PlacementCase{"touching the edges", {640, 360, 1280, 720}, true, {kLaptop}, {640, 360, 1280, 720}},
        PlacementCase{"the screen's size, off its corner", {320, 180, 1920, 1080}, true, {kLaptop},
                      {0, 0, 1920, 1080}},
        PlacementCase{"across two screens", {1500, 100, 1280, 720}, true, {kLaptop, kRightMonitor},
                      {320, 180, 1280, 720}},
        PlacementCase{"top edge at the bottom of the screen", {100, 1050, 1280, 720}, true, {kLaptop},
                      {320, 180, 1280, 720}},
        PlacementCase{"larger than the screen it opens on", {0, 0, 3000, 2000}, true, {kLaptop}, {0, 0, 1920, 1080}},
        PlacementCase{"larger and off screen", {5000, 0, 3000, 2000}, true, {kLaptop}, {0, 0, 1920, 1080}},
        PlacementCase{"a screen left of the first", {-1500, 200, 1280, 720}, true, {kLaptop, {-1920, 0, 1920, 1080}},
                      {-1500, 200, 1280, 720}},
        PlacementCase{"no screen known: as asked", {7, 8, 640, 480}, true, {}, {7, 8, 640, 480}}));

TEST(WindowPlacementStore, KeepsThePlaceBetweenRunsAndRefusesUnusableSizes) {
    ScratchDir scratch;
    eng::UserDefault& defaults = eng::UserDefault::getInstance();
    defaults.reload();
    EXPECT_FALSE(eng::loadWindowPlacement().has_value());
    // A negative x is valid, as on a screen left of the first.
    eng::storeWindowPlacement({-300, 40, 1366, 768});
    // Nothing here calls flush, so storing the placement must have written the file itself.
    defaults.reload();
    ASSERT_TRUE(eng::loadWindowPlacement().has_value());
    EXPECT_EQ(*eng::loadWindowPlacement(), (WindowRect{-300, 40, 1366, 768}));
    eng::storeWindowPlacement({10, 10, 0, -5});
    EXPECT_FALSE(eng::loadWindowPlacement().has_value());
    defaults.setStringForKey("window_width", "wide");
    EXPECT_FALSE(eng::loadWindowPlacement().has_value());
    defaults.reload();
}

}  // namespace
