/*
 * Pins down the text forms of numbers and booleans and how lenient the parsers are: bad input
 * yields zero or false instead of an error, and a float may be given as a random range.
 */
#include "framework/ValueConvert.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace {

TEST(ValueConvertTest, ToStr) {
    EXPECT_EQ(toStr(0), "0");
    EXPECT_EQ(toStr(-42), "-42");
    EXPECT_EQ(toStr(4000000000u), "4000000000");
    EXPECT_EQ(toStr(INT_MIN), "-2147483648");
    EXPECT_EQ(toStr(true), "yes");
    EXPECT_EQ(toStr(false), "no");
    struct Case {
        double value;
        const char* text;
    };
    // Six significant digits are kept, so 1234567 becomes 1.23457e+06; exponents appear from 1e+06
    // upward and below 0.0001.
    const Case floats[] = {
        {0.0, "0"},         {1.0, "1"},           {0.5, "0.5"},        {-2.25, "-2.25"},
        {100000, "100000"}, {1000000, "1e+06"},   {1234567, "1.23457e+06"},
        {0.0001, "0.0001"}, {0.00001, "1e-05"},   {3.14159265, "3.14159"},
    };
    for (const Case& c : floats) EXPECT_EQ(toStr(c.value), c.text) << c.value;
    EXPECT_EQ(toStr(0.1f), "0.1");  // a float prints without its binary tail
}

TEST(ValueConvertTest, StrToBool) {
    for (const char* t : {"yes", "Yes", "true", "True"}) EXPECT_TRUE(strToBool(t)) << t;
    // Only the four exact spellings count as true: other capitals, a trailing space or "1" give
    // false.
    for (const char* t : {"", "no", "1", "YES", "TRUE", "yes ", "y"}) EXPECT_FALSE(strToBool(t)) << t;
}

TEST(ValueConvertTest, StrToInt) {
    EXPECT_EQ(strToInt("17"), 17);
    EXPECT_EQ(strToInt("-3"), -3);
    EXPECT_EQ(strToInt("  12abc"), 12);
    EXPECT_EQ(strToInt("abc"), 0);
    EXPECT_EQ(strToInt(""), 0);
    EXPECT_EQ(strToInt("1..5"), 1);  // no ranges for integers here
    // Too large for an int: the result stops at INT_MAX instead of wrapping.
    EXPECT_EQ(strToInt("99999999999"), INT_MAX);
}

TEST(ValueConvertTest, StrToFloat) {
    EXPECT_FLOAT_EQ(strToFloat("2.5"), 2.5f);
    EXPECT_FLOAT_EQ(strToFloat("-1e2"), -100.f);
    EXPECT_FLOAT_EQ(strToFloat("x"), 0.f);
    EXPECT_EQ(strToFloat(toStr(0.1f)), 0.1f);
}

TEST(ValueConvertTest, StrToFloatRangeUsesTheCGenerator) {
    std::srand(12345);
    const int r = std::rand();
    // Seeding again replays the same draw inside strToFloat, so the expected value can be computed
    // from r.
    std::srand(12345);
    EXPECT_FLOAT_EQ(strToFloat("10..20"), float(10 + 10 * double(r) / 2147483648.0));
    std::srand(777);
    const int r2 = std::rand();
    std::srand(777);
    // The ends are not sorted: a descending range starts at 5 and goes down by up to 10.
    EXPECT_FLOAT_EQ(strToFloat("5..-5"), float(5 - 10 * double(r2) / 2147483648.0));
    for (int i = 0; i < 200; ++i) {
        float v = strToFloat("1..3");
        EXPECT_GE(v, 1.f);
        EXPECT_LT(v, 3.f);
    }
}

}  // namespace
