/*
 * Pins down the small text languages that layouts use for points, sizes, rectangles, colours and
 * stretches. Most tests run a table of texts through one parser and print the text when a row
 * fails. Points are checked in two forms: strToPoint() resolves prefixes against the current
 * design size at once, while strToScreenPoint() keeps fraction and offset apart so that a size can
 * be applied later. Stretches are parsed first and then applied to a real node, since their effect
 * depends on its content size and old scale.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "LayoutTestSupport.h"
#include "engine/Node.h"
#include "framework/Strech.h"
#include "framework/ValueSyntax.h"

using eng::Vec2;

namespace {

class ValueSyntaxTest : public LayoutTest {};

struct PointCase {
    const char* text;
    Vec2 expected;
};

// A prefix moves the origin, and each part joined by "add:" may have its own. So
// "right:-10x20add:top:0x-5" is (1920 - 10, 20) plus (0, 1080 - 5), which gives (1910, 1095).
TEST_F(ValueSyntaxTest, PointsWithPrefixesAndSums) {
    // Design resolution 1920 x 1080.
    const PointCase cases[] = {
        {"10x-5", {10, -5}},
        {"2.5x0", {2.5f, 0}},
        {"2", {0, 0}},  // no "x": zero
        {"", {0, 0}},
        {"x7", {0, 7}},
        {"frame:0.5x0.5", {960, 540}},
        {"right:-10x20", {1910, 20}},
        {"top:5x-5", {5, 1075}},
        {"righttop:-1x-2", {1919, 1078}},
        {"halfbottom:10x10", {970, 10}},
        {"halftop:0x-40", {960, 1040}},
        {"lefthalf:3x4", {3, 544}},
        {"righthalf:-3x4", {1917, 544}},
        {"right:-100x0add:0x50", {1820, 50}},
        {"right:-10x20add:top:0x-5", {1910, 1095}},
        {"1x1add:2x2add:3x3", {6, 6}},
        {"5xtop:3", {5, 0}},  // prefixes count only at the very start
        {"Right:1x1", {0, 1}},  // case matters: not a prefix, and not a number
    };
    for (const auto& c : cases) {
        EXPECT_EQ(strToPoint(c.text), c.expected) << c.text;
    }
}

// The design size is read at each call, so the same text gives a new point after a change:
// "right:-100x0" has x 1820 at width 1920 and 2420 at width 2520.
TEST_F(ValueSyntaxTest, PointsFollowTheCurrentDesignSize) {
    EXPECT_EQ(strToPoint("frame:1x1"), Vec2(1920, 1080));
    eng::Director::getInstance().setDesignResolutionSize(2520, 1080, eng::ResolutionPolicy::ShowAll);
    EXPECT_EQ(strToPoint("frame:1x1"), Vec2(2520, 1080));
    EXPECT_EQ(strToPoint("right:-100x0add:0x50"), Vec2(2420, 50));
    eng::Director::getInstance().setDesignResolutionSize(1440, 1080, eng::ResolutionPolicy::ShowAll);
    EXPECT_EQ(strToPoint("halftop:0x-40"), Vec2(720, 1040));
}

// Fractions and offsets add up separately. In the fourth row the fractions (1, 0) and (0, 0.5)
// give (1, 0.5), and the offsets (-100, 0) and (7, 7) give (-93, 7); at 1920 x 1080 that is the
// point (1827, 547).
TEST_F(ValueSyntaxTest, ScreenPointsSplitIntoFractionAndOffset) {
    struct Case {
        const char* text;
        Vec2 fraction, offset;
    };
    const Case cases[] = {
        {"10x-5", {0, 0}, {10, -5}},
        {"frame:0.25x0.5", {0.25f, 0.5f}, {0, 0}},
        {"righttop:-1x-2", {1, 1}, {-1, -2}},
        {"right:-100x0add:frame:0x0.5add:7x7", {1, 0.5f}, {-93, 7}},
        {"halfbottom:10x10add:halfbottom:0x0", {1, 0}, {10, 10}},
    };
    for (const Case& c : cases) {
        const ScreenPoint p = strToScreenPoint(c.text);
        EXPECT_EQ(p.fraction, c.fraction) << c.text;
        EXPECT_EQ(p.offset, c.offset) << c.text;
        // A point without a fraction is the same at any screen size, so it must not report that it
        // follows the screen.
        EXPECT_EQ(p.followsScreen(), c.fraction != Vec2()) << c.text;
        // The same point at any size is what strToPoint reads at that size.
        EXPECT_EQ(p.at(eng::Size(1920, 1080)), strToPoint(c.text)) << c.text;
    }
}

TEST_F(ValueSyntaxTest, PointCoordinatesMayBeRandomRanges) {
    std::srand(11);
    // Seeding twice with the same number lets r1 and r2 predict the draws the parser makes. The
    // order matters: x takes the first number and y the second.
    const double r1 = std::rand(), r2 = std::rand();
    std::srand(11);
    Vec2 p = strToPoint("1..3x5..1");
    EXPECT_FLOAT_EQ(p.x, float(1 + 2 * r1 / 2147483648.0));
    // No reordering: 5..1 lies in (1, 5].
    EXPECT_FLOAT_EQ(p.y, float(5 - 4 * r2 / 2147483648.0));
}

// Missing or unreadable parts read as zero: a rectangle without its second half has no size, and
// "FF" gives red with no green or blue. An entirely empty colour is the exception and gives white.
TEST_F(ValueSyntaxTest, SizesRectanglesAndColours) {
    EXPECT_EQ(strToSize("200x50"), eng::Size(200, 50));
    EXPECT_EQ(strToSize("frame:0.5x1"), eng::Size(960, 1080));
    EXPECT_EQ(strToRect("10x20,300x400"), eng::Rect(10, 20, 300, 400));
    EXPECT_EQ(strToRect("10x20"), eng::Rect(10, 20, 0, 0));
    EXPECT_EQ(strToRect(",5x6"), eng::Rect(0, 0, 5, 6));
    EXPECT_EQ(strToRect(""), eng::Rect());

    EXPECT_EQ(strToColor3B("FF8000"), eng::Color3B({255, 128, 0}));
    EXPECT_EQ(strToColor3B("00ff0a"), eng::Color3B({0, 255, 10}));
    EXPECT_EQ(strToColor3B(""), eng::Color3B::white());
    EXPECT_EQ(strToColor3B("FF"), eng::Color3B({255, 0, 0}));
    EXPECT_EQ(strToColor3B("zz00FF"), eng::Color3B({0, 0, 255}));
}

struct StrechCase {
    const char* text;
    float startX, startY;  // the node's scale before
    float sx, sy;          // after
};

// "min" takes the smaller ratio for both axes and "max" the larger; "x" and "y" leave the other
// axis as it was. Limits apply after that, and one for a single axis beats the general one: with
// [max:3,maxy:3.5] the y ratio 4 becomes 3.5, not 3. An unknown or absent mode changes nothing.
TEST_F(ValueSyntaxTest, StrechFitsTheContentSize) {
    // Content 100 x 50: width ratio 2, height ratio 4 for a 200 x 200 target.
    const StrechCase cases[] = {
        {"200x200:min", 1, 1, 2, 2},
        {"200x200:max", 1, 1, 4, 4},
        {"200x200:x", 1, 3, 2, 3},
        {"200x200:y", 3, 1, 3, 4},
        {"200x200:xy", 1, 1, 2, 4},
        {"200x200:bogus", 0.5f, 0.7f, 0.5f, 0.7f},
        {"200x200", 0.5f, 0.7f, 0.5f, 0.7f},
        {"200x200:max[max:3]", 1, 1, 3, 3},
        {"200x200:xy[maxx:1.5,miny:5]", 1, 1, 1.5f, 5},
        {"200x200:min[min:2.5]", 1, 1, 2.5f, 2.5f},
        {"200x200:xy[max:3,maxy:3.5]", 1, 1, 2, 3.5f},
        {"200x200:min", -1, 1, 2, 2},  // y takes the sign of the old x scale
        {"frame:0.1x0.1:min", 1, 1, 1.92f, 1.92f},
    };
    for (const auto& c : cases) {
        auto node = eng::Node::create();
        node->setContentSize({100, 50});
        node->setScale(c.startX, c.startY);
        strechNode(node.get(), strToStrech(c.text));
        EXPECT_FLOAT_EQ(node->getScaleX(), c.sx) << c.text;
        // The table gives sy without a sign, so the row that starts at x scale -1 expects a y
        // scale of -2.
        EXPECT_FLOAT_EQ(node->getScaleY(), c.startX < 0 ? -c.sy : c.sy) << c.text;
    }
}

TEST_F(ValueSyntaxTest, StrechLeavesNodesWithoutContentAlone) {
    auto node = eng::Node::create();
    // A width of zero offers no ratio to compute, so the old scale has to survive.
    node->setContentSize({0, 50});
    node->setScale(0.5f, 0.5f);
    strechNode(node.get(), strToStrech("200x200:max"));
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.5f);
    EXPECT_TRUE(strToStrech("10x10:nonsense").empty());
    Strech s = strToStrech("10x20:x");
    EXPECT_EQ(s.mode, Strech::kX);
    EXPECT_EQ(s.size, eng::Size(10, 20));
    // A limit that the text does not set reads as -1.
    EXPECT_EQ(s.maxScaleX, -1);
}

}  // namespace
