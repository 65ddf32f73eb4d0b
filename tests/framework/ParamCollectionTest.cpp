/*
 * Tests a string map that is read from and written to text as key:value pairs joined by commas. A
 * comma inside a key or value is written as the byte 1, so the text can be split again. Entries
 * without a value lose the colon.
 */
#include "framework/ParamCollection.h"

#include <gtest/gtest.h>

namespace {

using Map = std::map<std::string, std::string>;

TEST(ParamCollectionTest, ParsesTextForm) {
    struct Case {
        std::string text;
        Map expected;
    };
    const Case cases[] = {
        {"", {}},
        {"a:1", {{"a", "1"}}},
        {"b:2,a:1", {{"a", "1"}, {"b", "2"}}},
        {"flag", {{"flag", ""}}},
        {"flag:", {{"flag", ""}}},
        {"url:http://x:80/y", {{"url", "http://x:80/y"}}},  // split at the first ":"
        {"a:1,,:lost,b", {{"a", "1"}, {"b", ""}}},          // empty keys skipped
        {"a:1,a:2", {{"a", "2"}}},                          // last one wins
        {"list:1\x01" "2\x01" "3", {{"list", "1,2,3"}}},
        {",", {}},
    };
    for (const Case& c : cases) {
        ParamCollection pc(c.text);
        EXPECT_EQ(static_cast<const Map&>(pc), c.expected) << c.text;
    }
}

TEST(ParamCollectionTest, WritesTextFormInKeyOrder) {
    ParamCollection pc;
    pc["zeta"] = "last";
    pc["alpha"] = "";
    pc["mid"] = "a,b";
    // The literal is split because a hex escape takes in every hex digit after it, and "b" is one.
    EXPECT_EQ(pc.string(), "alpha,mid:a\x01" "b,zeta:last");
    EXPECT_EQ(ParamCollection().string(), "");
}

TEST(ParamCollectionTest, TextFormRoundTrips) {
    ParamCollection pc;
    pc["k"] = "v:w,x";
    pc["empty"] = "";
    pc["comma,key"] = "1";
    ParamCollection back(pc.string());
    EXPECT_EQ(static_cast<const Map&>(back), static_cast<const Map&>(pc));
    EXPECT_EQ(back.get("k"), "v:w,x");
    EXPECT_EQ(back.get("none", "dflt"), "dflt");
    EXPECT_TRUE(back.isExist("empty"));
}

TEST(ParamCollectionTest, ParseAddsToExistingEntries) {
    ParamCollection pc("a:1,b:2");
    pc.parse("b:3,c");
    // Parsing again overwrites b, adds c with an empty value and leaves a alone.
    EXPECT_EQ(pc.string(), "a:1,b:3,c");
}

}  // namespace
