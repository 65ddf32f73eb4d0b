/*
 * Checks how macros::parse replaces ##name## markers with values from the macro table, through a
 * list of inputs, a set of self-referring macros and the calls that edit the table. The table is
 * shared by the whole process, so the fixture clears it around each test. A name without a value
 * expands to itself, which several expectations rely on.
 */
#include <gtest/gtest.h>

#include "framework/xmlLoader.h"

namespace macros = xmlLoader::macros;

namespace {

struct MacrosTest : ::testing::Test {
    void SetUp() override { macros::clear(); }
    void TearDown() override { macros::clear(); }
};

struct Case {
    const char* text;
    const char* expected;
};

TEST_F(MacrosTest, ExpansionTable) {
    macros::set("a", "##b##");
    macros::set("b", "x");
    macros::set("sound_dir", "audio/sound/");
    macros::set("sound_ext", ".ogg");
    macros::set("open", "##");
    macros::set("empty", "");
    const Case cases[] = {
        {"##a##", "x"},
        {"##undefined##", "undefined"},
        {"##sound_dir##click##sound_ext##", "audio/sound/click.ogg"},
        {"pre##b##post", "prexpost"},
        {"##b####b##", "xx"},
        {"##b## ## tail", "x ## tail"},  // one marker left over stays
        {"no markers", "no markers"},
        {"##", "##"},
        {"[##empty##]", "[]"},
        {"####", ""},  // an empty name is undefined: itself, empty
        // The expansion restarts from the beginning: "##open##" gives "##",
        // which pairs with the marker after "c".
        {"##open##c##", "c"},
    };
    // The input text is streamed so that a failure names its row.
    for (const auto& c : cases) {
        EXPECT_EQ(macros::parse(c.text), c.expected) << c.text;
    }
}

// A name met again while its own expansion is under way yields the bare name, which ends the loop:
// ##ping## gives p##pong##, then pq##ping##, then pqping.
TEST_F(MacrosTest, SelfReferenceExpandsToTheBareName) {
    macros::set("self", "##self##");
    macros::set("grow", "x##grow##");
    macros::set("ping", "p##pong##");
    macros::set("pong", "q##ping##");
    EXPECT_EQ(macros::parse("##self##"), "self");
    EXPECT_EQ(macros::parse("##grow##"), "xgrow");
    EXPECT_EQ(macros::parse("##ping##"), "pqping");
    EXPECT_EQ(macros::parse("##pong##!"), "qppong!");
    // The same macro twice side by side is not a loop.
    macros::set("twice", "##b##-##b##");
    // Set after twice, yet used by it: values are stored raw and expanded in parse.
    macros::set("b", "x");
    EXPECT_EQ(macros::parse("##twice##"), "x-x");
}

TEST_F(MacrosTest, GetSetEraseAndClear) {
    EXPECT_EQ(macros::get("missing"), "missing");
    macros::set("k", "v");
    EXPECT_EQ(macros::get("k"), "v");
    macros::set("k", "w");
    EXPECT_EQ(macros::parse("##k##"), "w");
    macros::erase("k");
    EXPECT_EQ(macros::parse("##k##"), "k");
    macros::set("k", "v");
    macros::clear();
    EXPECT_EQ(macros::get("k"), "k");
}

}  // namespace
