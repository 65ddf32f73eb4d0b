// Language: loading the tables, choosing the start language, set() with
// aliases and fallback, string() with nested keys and depth limits, and the
// change observer.
#include "WidgetTestSupport.h"

#include "framework/LoaderServices.h"

namespace {

class LanguageTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        oldLang_ = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
        hadLang_ = std::getenv("LC_ALL") != nullptr;
        setDevice("en_GB.UTF-8");
        // The game opens the store before the language, which keeps its
        // choice there.
        UserData::shared();
    }
    void TearDown() override {
        if (hadLang_) {
            ::setenv("LC_ALL", oldLang_.c_str(), 1);
        } else {
            ::unsetenv("LC_ALL");
        }
        WidgetTest::TearDown();
    }
    static void setDevice(const char* locale) { ::setenv("LC_ALL", locale, 1); }

    // A fresh language (and user data) reading the files again.
    static Language& restart() {
        Language::destroy();
        return Language::shared();
    }

private:
    std::string oldLang_;
    bool hadLang_ = false;
};

TEST_F(LanguageTest, TablesLoadAndTheExtensionReplacesRows) {
    Language& lang = Language::shared();
    EXPECT_EQ(lang.getCurrentLanguage(), "en");
    EXPECT_EQ(lang.getCurrentIndex(), 0);
    EXPECT_EQ(lang.string("hello"), "Hi");   // row replaced by languages_ext.xml
    EXPECT_EQ(lang.string("hint"), "Tap");   // row added by it
    EXPECT_EQ(lang.string("inner"), "in");   // rows of languages.xml stay
    for (const auto& line : log) EXPECT_EQ(line.find("Language wasnt loaded"), std::string::npos) << line;
}

TEST_F(LanguageTest, StartLanguageComesFromSaveThenForceThenDevice) {
    struct Case {
        const char* saved;
        const char* force;
        const char* device;
        const char* expected;
    };
    const Case cases[] = {
        {"", "", "ru_RU.UTF-8", "ru"},
        {"", "", "uk_UA.UTF-8", "ru"},      // device id through an alias
        {"", "", "fr_FR.UTF-8", "en"},      // a game language without a column falls back to "en"
        {"", "", "sv_SE.UTF-8", "de"},      // a language the game has no id for takes "default"
        {"", "", "C", "en"},
        {"", "ru", "de_DE.UTF-8", "ru"},    // force wins over the device
        {"", "xx", "de_DE.UTF-8", "de"},    // a force naming no column is ignored
        {"de", "ru", "ru_RU.UTF-8", "de"},  // the user's choice wins over everything
        {"../../etc", "", "ru_RU.UTF-8", "en"},  // a crafted save falls back to "en"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saved) + "|" + c.force + "|" + c.device);
        const std::string root = "root" + std::to_string(&c - cases);
        for (const char* file : {"languages.xml", "languages_ext.xml"}) {
            std::ifstream in(fixtures() + "/lang/" + file);
            put(root + "/lang/" + file, std::string(std::istreambuf_iterator<char>(in), {}));
        }
        put(root + "/lang/lang.xml", std::string("<lang default=\"de\" force=\"") + c.force +
                                         "\"><alias uk=\"ru\"/></lang>");
        eng::FileUtils::getInstance().setDataRoot(scratch() + "/" + root);
        Language::destroy();
        UserData::destroy();
        UserData::shared().lang_set(c.saved);
        setDevice(c.device);
        EXPECT_EQ(Language::shared().getCurrentLanguage(), c.expected);
        EXPECT_EQ(UserData::shared().lang_get(), c.expected);
    }
}

TEST_F(LanguageTest, SetMapsAliasesStoresTheColumnAndSetsTheLocaleMacros) {
    Language& lang = Language::shared();
    int notified = 0;
    Language::observer().add(7, [&] { ++notified; });

    lang.set("uk");
    EXPECT_EQ(lang.getCurrentLanguage(), "ru");
    EXPECT_EQ(lang.getCurrentIndex(), 1);
    EXPECT_EQ(UserData::shared().lang_get(), "ru");
    EXPECT_EQ(xmlLoader::macros::get("LOCALE"), "ru");
    EXPECT_EQ(xmlLoader::macros::get("LOCALE_DIR"), "ru/");
    EXPECT_EQ(lang.string("hello"), "Привет");
    EXPECT_EQ(notified, 1);

    // Neither an alias nor a column: English. An alias to a missing column too.
    for (const char* id : {"klingon", "xx", "", "../ru"}) {
        lang.set("ru");
        lang.set(id);
        EXPECT_EQ(lang.getCurrentLanguage(), "en") << id;
        EXPECT_EQ(UserData::shared().lang_get(), "en") << id;
    }
    Language::observer().remove(7);
}

TEST_F(LanguageTest, WithoutTablesNothingIsSetAndTextsStayKeys) {
    eng::FileUtils::getInstance().setDataRoot(scratch());
    Language& lang = restart();
    EXPECT_TRUE(logged("WARNING!!! Language wasnt loaded. Cannot open laguages path [lang/languages.xml]"));
    EXPECT_TRUE(logged("WARNING!!! Language wasnt loaded. Cannot open laguages path [lang/languages_ext.xml]"));
    EXPECT_EQ(lang.getCurrentIndex(), -1);
    EXPECT_EQ(lang.getCurrentLanguage(), "");
    EXPECT_EQ(lang.getLanguageIndex("en"), -1);
    EXPECT_EQ(lang.string("hello"), "hello");
    EXPECT_EQ(lang.string("say #hello#"), "say hello");
}

TEST_F(LanguageTest, StringExpandsKeysMacrosAndNestingDownToTheDepth) {
    Language& lang = Language::shared();
    xmlLoader::macros::set("name", "Ann");
    struct Case {
        const char* text;
        int depth;
        const char* expected;
    };
    const Case cases[] = {
        {"plain words", 10, "plain words"},
        {"hello", 10, "Hi"},
        {"greet", 10, "Hi, Ann!"},           // a key inside a text and a macro
        {"outer", 10, "A in B"},
        {"outer", 2, "A inner B"},           // the inner reference becomes its bare key
        {"outer", 1, "A #inner# B"},         // the text as written, marks included
        {"outer", 0, "outer"},
        {"Level #inner# and #hello#", 10, "Level in and Hi"},
        {"unknown_key", 10, "unknown_key"},
        {"#unknown#", 10, "unknown"},
        {"half #open", 10, "half #open"},    // a lone mark ends the scan
        {"a #hello# b #c", 10, "a Hi b #c"},
        {"english_only", 10, "Only English"},
        {"echo", 4, "echo!!"},               // a text naming itself stops at the depth
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lang.string(c.text, c.depth), c.expected) << c.text << " depth " << c.depth;
    }

    // A text whose keys fan out stops after a bounded amount of work: four
    // references on each of ten levels would otherwise give over a million.
    const std::string fanned = lang.string("fan");
    EXPECT_LT(fanned.size(), size_t(4 * Language::kExpansionBudget));
    EXPECT_NE(fanned.find("fan"), std::string::npos);

    // A row without a text for the current column is not found: the key stays.
    lang.set("ru");
    EXPECT_EQ(lang.string("english_only"), "english_only");
    EXPECT_EQ(lang.string("outer"), "А вн Б");
}

TEST_F(LanguageTest, TheLoaderLocalisesThroughTheLanguageOnceItExists) {
    EXPECT_EQ(loaderServices::localize("hello", 10), "hello");
    Language::shared().set("de");
    EXPECT_EQ(loaderServices::localize("hello", 10), "Hallo");
    Language::destroy();
    EXPECT_EQ(loaderServices::localize("hello", 10), "hello");
}

TEST_F(LanguageTest, DeviceCodesMapToTheGamesIds) {
    EXPECT_EQ(languageIdForDevice("zh"), "ch");
    EXPECT_EQ(languageIdForDevice("nb"), "no");
    EXPECT_EQ(languageIdForDevice("uk"), "uk");
    EXPECT_EQ(languageIdForDevice("sv"), "");
}

}  // namespace
