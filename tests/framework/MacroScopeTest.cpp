// Macros set for one load go when their scope ends, and what they covered
// comes back.
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "framework/MacroScope.h"

namespace macros = xmlLoader::macros;

namespace {

using MacroScopeTest = LayoutTest;

// Loads the price layout with its cost, leaving early as a screen does when
// its layout did not build.
std::string loadPrice(const std::string& cost) {
    MacroScope scope{{"cost", cost}};
    auto node = xmlLoader::load_node("scoped-price.xml");
    if (!node) return "no layout";
    return node->getName();
}

TEST_F(MacroScopeTest, ALayoutNeverSeesTheMacrosOfTheOneLoadedBeforeIt) {
    EXPECT_EQ(loadPrice("5"), "price 5");
    auto label = xmlLoader::load_node("scoped-label.xml");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getName(), "label cost");  // undefined again: the bare name
    EXPECT_FALSE(macros::find("cost"));
    EXPECT_EQ(macros::snapshot(), (std::map<std::string, std::string>{}));
}

TEST_F(MacroScopeTest, AnOverwrittenValueComesBackAndScopesNest) {
    macros::set("fullscreen", "on");
    macros::set("empty", "");
    {
        MacroScope outer{{"fullscreen", "off"}};
        outer.set("fullscreen", "still off");  // a second set keeps the first old value
        outer.set("empty", "filled");
        {
            MacroScope inner{{"fullscreen", "inner"}, {"fresh", "1"}};
            EXPECT_EQ(macros::get("fullscreen"), "inner");
        }
        EXPECT_EQ(macros::get("fullscreen"), "still off");
        EXPECT_FALSE(macros::find("fresh"));
    }
    EXPECT_EQ(macros::snapshot(), (std::map<std::string, std::string>{{"empty", ""}, {"fullscreen", "on"}}));
}

}  // namespace
