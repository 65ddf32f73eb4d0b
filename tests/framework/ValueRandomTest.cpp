// The ranges of layout values draw from the cosmetic generator, and from
// the battle's (the C generator) only while the battle's own values are
// read, so loading looks never moves the battle's sequence.
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/ValueConvert.h"
#include "framework/ValueRandom.h"
#include "framework/xmlLoader.h"

namespace {

struct ValueRandomTest : ::testing::Test {
    void SetUp() override { valueRandom::setCosmeticSource([] { return 0.5; }); }
    void TearDown() override { valueRandom::setCosmeticSource(nullptr); }
};

// The C generator's next number after seeding it with `seed` and running `f`.
template <class F>
int nextAfter(unsigned seed, F f) {
    std::srand(seed);
    f();
    return std::rand();
}

TEST_F(ValueRandomTest, LooksDrawFromTheCosmeticGeneratorAndLeaveTheBattlesAlone) {
    const int untouched = nextAfter(7, [] {});
    float value = 0;
    EXPECT_EQ(nextAfter(7, [&] { value = strToFloat("0..10"); }), untouched);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(nextAfter(7, [] { xmlLoader::load_action("DelayTime[1..3]"); }), untouched);
}

TEST_F(ValueRandomTest, TheBattlesValuesDrawFromTheCGenerator) {
    std::srand(7);
    const float expected = float(10.0 * double(std::rand()) / 2147483648.0);
    const int second = std::rand();
    float value = 0;
    const int next = nextAfter(7, [&] {
        valueRandom::BattleDraws battle;
        {
            valueRandom::BattleDraws nested;
        }
        value = strToFloat("0..10");  // still inside the outer scope
    });
    EXPECT_FLOAT_EQ(value, expected);
    EXPECT_EQ(next, second);
    // Once the scope is gone the looks' generator answers again.
    EXPECT_FLOAT_EQ(strToFloat("0..10"), 5);
}

}  // namespace
