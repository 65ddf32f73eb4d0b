/*
 * Checks that settings written through UserDefault reach its XML file and come back after a
 * reload, even from a damaged file or a directory that does not exist yet. The instance is shared
 * between tests, so each one reloads before its first read or write.
 */
#include "engine/UserDefault.h"

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

using eng::UserDefault;

TEST(UserDefaultTest, ValuesSurviveFlushAndReload) {
    ScratchDir scratch;
    UserDefault& ud = UserDefault::getInstance();
    ud.reload();
    EXPECT_EQ(ud.getIntegerForKey("missing", 7), 7);
    EXPECT_TRUE(ud.getBoolForKey("missing", true));
    EXPECT_EQ(ud.getStringForKey("missing", "d"), "d");

    ud.setBoolForKey("fullscreen", false);
    ud.setIntegerForKey("width", -1280);
    ud.setFloatForKey("volume", 0.1234567f);
    // Quotes, angle brackets and ampersands are markup in XML, so both key and value have to be
    // escaped.
    ud.setStringForKey("odd key <&\">", "a \"b\" & <c>");
    ASSERT_TRUE(ud.flush());
    EXPECT_TRUE(scratch.exists("UserDefault.xml"));

    ud.reload();
    // The default is the opposite of the stored value, so a lost entry would show.
    EXPECT_FALSE(ud.getBoolForKey("fullscreen", true));
    EXPECT_EQ(ud.getIntegerForKey("width"), -1280);
    EXPECT_EQ(ud.getFloatForKey("volume"), 0.1234567f);
    EXPECT_EQ(ud.getStringForKey("odd key <&\">"), "a \"b\" & <c>");
    ud.reload();
}

TEST(UserDefaultTest, DamagedFileGivesDefaults) {
    ScratchDir scratch;
    scratch.put("UserDefault.xml", "<userdefault><entry key=\"a\" value=");
    UserDefault& ud = UserDefault::getInstance();
    ud.reload();
    EXPECT_EQ(ud.getIntegerForKey("a", 3), 3);
    ud.setIntegerForKey("a", 4);
    // The damaged file must not block saving; this flush replaces it with a readable one.
    ASSERT_TRUE(ud.flush());
    ud.reload();
    EXPECT_EQ(ud.getIntegerForKey("a", 3), 4);
    ud.reload();
}

TEST(UserDefaultTest, FlushCreatesTheWritableDirectory) {
    ScratchDir scratch;
    eng::FileUtils::getInstance().setWritablePath(scratch.file("deep/er"));
    UserDefault& ud = UserDefault::getInstance();
    ud.reload();
    ud.setStringForKey("k", "v");
    EXPECT_TRUE(ud.flush());
    EXPECT_TRUE(scratch.exists("deep/er/UserDefault.xml"));
    ud.reload();
}

}  // namespace
