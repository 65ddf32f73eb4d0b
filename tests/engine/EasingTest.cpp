/*
 * Checks the easing curves as plain functions of progress, with no action or scene involved.
 * Points worked out by hand pin the shapes, and the other tests check properties that actions
 * build on: exact ends, a common middle for in-out curves, the mirror relation of in and out
 * curves, and growth without dips for the rate curve. Two of the tests loop over one shared list
 * of curves, so a curve added there is covered by both.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Easing.h"

using namespace eng;

namespace {

// The name does more than label failures: the middle test picks its curves by finding "InOut" in
// it, so a new in-out curve without that text would be skipped there.
struct Curve {
    std::string name;
    std::function<float(float)> fn;
};

// Every curve, with the usual parameters.
std::vector<Curve> allCurves() {
    return {
        {"easeIn2", [](float t) { return easing::easeIn(t, 2); }},
        {"easeOut2", [](float t) { return easing::easeOut(t, 2); }},
        {"easeInOut2", [](float t) { return easing::easeInOut(t, 2); }},
        {"bounceIn", easing::bounceIn},
        {"bounceOut", easing::bounceOut},
        {"bounceInOut", easing::bounceInOut},
        {"backIn", easing::backIn},
        {"backOut", easing::backOut},
        {"backInOut", easing::backInOut},
        {"sineIn", easing::sineIn},
        {"sineOut", easing::sineOut},
        {"sineInOut", easing::sineInOut},
        {"exponentialIn", easing::exponentialIn},
        {"exponentialOut", easing::exponentialOut},
        {"exponentialInOut", easing::exponentialInOut},
        {"elasticIn", [](float t) { return easing::elasticIn(t, 0.3f); }},
        {"elasticOut", [](float t) { return easing::elasticOut(t, 0.3f); }},
        {"elasticInOut", [](float t) { return easing::elasticInOut(t, 0.45f); }},
    };
}

struct Point {
    const char* name;
    std::function<float(float)> fn;
    float t;
    float expected;
};

// Some points follow from others. bounceIn at 0.5 is 1 - 0.765625 = 0.234375, and bounceInOut at
// 0.25 is half of that. easeOut with rate 2 is a square root, so 0.25 gives 0.5. The last point
// gives the period 0, which cannot be divided by, and must match the one with 0.45.
TEST(EasingTest, CurvesAtChosenPoints) {
    // Reference values worked out by hand from the curve definitions.
    const std::vector<Point> points = {
        {"easeIn rate 2", [](float t) { return easing::easeIn(t, 2); }, 0.5f, 0.25f},
        {"easeIn rate 3", [](float t) { return easing::easeIn(t, 3); }, 0.5f, 0.125f},
        {"easeOut rate 2", [](float t) { return easing::easeOut(t, 2); }, 0.25f, 0.5f},
        {"easeInOut rate 2, first half", [](float t) { return easing::easeInOut(t, 2); }, 0.25f, 0.125f},
        {"easeInOut rate 2, second half", [](float t) { return easing::easeInOut(t, 2); }, 0.75f, 0.875f},
        {"bounceOut first arc", easing::bounceOut, 0.2f, 0.3025f},
        {"bounceOut second arc", easing::bounceOut, 0.5f, 0.765625f},
        {"bounceOut third arc", easing::bounceOut, 0.8f, 0.94f},
        {"bounceIn", easing::bounceIn, 0.5f, 0.234375f},
        {"bounceInOut first half", easing::bounceInOut, 0.25f, 0.1171875f},
        {"bounceInOut second half", easing::bounceInOut, 0.9f, 0.97f},
        {"backIn dips below 0", easing::backIn, 0.5f, -0.0876975f},
        {"backOut", easing::backOut, 0.3f, 0.90713226f},
        {"backInOut first half", easing::backInOut, 0.25f, -0.09968184f},
        {"backInOut overshoots", easing::backInOut, 0.75f, 1.09968184f},
        {"sineIn", easing::sineIn, 0.5f, 0.29289322f},
        {"sineOut", easing::sineOut, 0.3f, 0.45399050f},
        {"sineInOut", easing::sineInOut, 0.25f, 0.14644661f},
        {"exponentialIn", easing::exponentialIn, 0.5f, 0.03125f},
        {"exponentialOut", easing::exponentialOut, 0.3f, 0.875f},
        {"exponentialInOut first half", easing::exponentialInOut, 0.25f, 0.015625f},
        {"exponentialInOut second half", easing::exponentialInOut, 0.8f, 0.9921875f},
        {"elasticOut", [](float t) { return easing::elasticOut(t, 0.3f); }, 0.5f, 1.015625f},
        {"elasticOut first swing", [](float t) { return easing::elasticOut(t, 0.3f); }, 0.1f, 1.25f},
        {"elasticOut other period", [](float t) { return easing::elasticOut(t, 0.5f); }, 0.5f, 0.96875f},
        {"elasticIn", [](float t) { return easing::elasticIn(t, 0.3f); }, 0.5f, -0.015625f},
        {"elasticInOut first half", [](float t) { return easing::elasticInOut(t, 0.45f); }, 0.25f, 0.01196944f},
        {"elasticInOut second half", [](float t) { return easing::elasticInOut(t, 0.45f); }, 0.7f, 0.97606111f},
        {"elasticInOut period 0 takes 0.45", [](float t) { return easing::elasticInOut(t, 0); }, 0.7f, 0.97606111f},
    };
    for (const auto& p : points) EXPECT_NEAR(p.fn(p.t), p.expected, 2e-6) << p.name;
}

TEST(EasingTest, EveryCurveEndsExactlyOnZeroAndOne) {
    for (const auto& c : allCurves()) {
        // Compared exactly because the bare formulas miss the ends: 1 - 2^(-10t) is still 1/1024
        // short of 1 at t = 1. An eased action would stop that far from its target.
        EXPECT_EQ(c.fn(0.0f), 0.0f) << c.name;
        EXPECT_EQ(c.fn(1.0f), 1.0f) << c.name;
    }
}

TEST(EasingTest, InOutCurvesPassThroughTheMiddle) {
    for (const auto& c : allCurves()) {
        if (c.name.find("InOut") != std::string::npos) {
            // The two halves of the curve meet here, so a wrongly scaled or shifted half shows up
            // as a jump away from 0.5.
            EXPECT_NEAR(c.fn(0.5f), 0.5f, 1e-6) << c.name;
        }
    }
}

TEST(EasingTest, OutCurvesMirrorInCurves) {
    // out(t) == 1 - in(1 - t): what a reversed ease relies on.
    const std::vector<std::pair<float (*)(float), float (*)(float)>> pairs = {
        {easing::bounceIn, easing::bounceOut},
        {easing::backIn, easing::backOut},
        {easing::sineIn, easing::sineOut},
        {easing::exponentialIn, easing::exponentialOut},
    };
    // The rate curves are left out because they are no mirror pair: with rate 2 at 0.25, easeOut
    // gives 0.5 but 1 - 0.75 squared is 0.4375. The elastic pair takes a period, so it does not
    // fit the pointer type and has its own loop. Samples run from 0.05 to about 0.95, clear of the
    // ends.
    for (auto [in, out] : pairs)
        for (float t = 0.05f; t < 1; t += 0.1f) EXPECT_NEAR(out(t), 1 - in(1 - t), 1e-5) << t;
    for (float t = 0.05f; t < 1; t += 0.1f)
        EXPECT_NEAR(easing::elasticOut(t, 0.3f), 1 - easing::elasticIn(1 - t, 0.3f), 1e-5) << t;
}

TEST(EasingTest, RateCurvesAreMonotonic) {
    // A rate below 1 turns the shape round, steep at the ends and flat in the middle, so 0.5
    // covers a different case from 2 and 3.
    for (float rate : {0.5f, 2.0f, 3.0f}) {
        float last = 0;
        // Counting in integers makes the last t exactly 1, where a summed float could fall short
        // or step past it.
        for (int i = 1; i <= 20; ++i) {
            float t = float(i) / 20;
            float v = easing::easeInOut(t, rate);
            EXPECT_GE(v, last) << rate << " " << t;
            last = v;
        }
    }
}

}  // namespace
