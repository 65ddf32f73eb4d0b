// The parameter table reads its file through the layout loader's document
// cache, which keeps a document for the whole process: every test here uses
// the one fixture root "database".
#include "TableTest.h"
#include "data/DataBase.h"

namespace {

class DataBaseTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        useRoot("database");
        DataBase::destroy();
    }
    static DataBase& db() { return DataBase::shared(); }
};

TEST_F(DataBaseTest, ValuesAreReadAsTextsAndFloats) {
    EXPECT_EQ(db().get<int>("creep_orc", "health", 0), 120);
    EXPECT_EQ(db().get<unsigned int>("creep_orc", "health", 2), 260u);
    EXPECT_FLOAT_EQ(db().get<float>("creep_orc", "health", 1), 180);
    EXPECT_EQ(db().get<int>("tower_cannon", "health"), 500);

    // A decimal comma reads as a point, in the texts as well.
    EXPECT_FLOAT_EQ(db().get<float>("creep_orc", "armor", 0), 0.5f);
    EXPECT_FLOAT_EQ(db().get<float>("creep_orc", "armor", 1), 1.5f);
    EXPECT_EQ(db().get<std::string>("creep_orc", "armor", 0), "0.5");
    EXPECT_EQ(db().get<std::string>("creep_orc", "armor", 1), "1.5");
    EXPECT_EQ(db().get<int>("creep_orc", "armor", 1), 1);

    EXPECT_TRUE(db().get<bool>("creep_orc", "boss", 0));
    EXPECT_FALSE(db().get<bool>("creep_orc", "boss", 1));
    EXPECT_TRUE(db().get<bool>("creep_orc", "boss", 2));

    EXPECT_EQ(db().get<std::string>("creep_orc", "word"), "fast");
    EXPECT_FLOAT_EQ(db().get<float>("creep_orc", "word"), 0);
    EXPECT_EQ(db().get<int>("creep_orc", "word"), 0);
}

TEST_F(DataBaseTest, ListsSplitAtSingleSpacesAndRepeatedKeysAppend) {
    struct Case {
        const char* key;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"gap", {"1", "", "2"}},  // two spaces leave an empty value between
        {"trailing", {"7"}},      // a trailing space adds none
        {"speed", {"1", "2", "3"}},
        {"health", {"120", "180", "260"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_EQ(db().max("creep_orc", c.key), c.texts.size());
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(db().get<std::string>("creep_orc", c.key, i), c.texts[i]);
            EXPECT_TRUE(db().isExist("creep_orc", c.key, i));
        }
        EXPECT_FALSE(db().isExist("creep_orc", c.key, c.texts.size()));
    }
    EXPECT_FLOAT_EQ(db().get<float>("creep_orc", "gap", 1), 0);
    EXPECT_EQ(db().get<int>("creep_orc", "gap", 1), 0);
}

TEST_F(DataBaseTest, ExistenceAndNames) {
    EXPECT_TRUE(db().isExist("creep_orc"));
    EXPECT_TRUE(db().isExist("creep_orc", "armor"));
    EXPECT_FALSE(db().isExist("creep_orc", "nothing"));  // empty text makes no entry
    EXPECT_FALSE(db().isExist("only_empty"));            // a section with no values
    EXPECT_FALSE(db().isExist("creep_goblin"));
    EXPECT_FALSE(db().isExist("creep_goblin", "health"));
    EXPECT_FALSE(db().isExist("tower_cannon", "armor"));
    EXPECT_EQ(db().max("tower_cannon", "armor"), 0u);

    // Sections and keys share one table of ids, numbered as first seen.
    EXPECT_EQ(db().id("creep_orc"), 0);
    EXPECT_EQ(db().id("health"), 1);
    EXPECT_EQ(db().id("armor"), 2);
    EXPECT_EQ(db().id("tower_cannon"), 9);
    EXPECT_EQ(db().id("only_empty"), 10);
    EXPECT_EQ(db().id("creep_goblin"), -1);
}

TEST_F(DataBaseTest, MissingEntriesGiveDefaultValues) {
    EXPECT_EQ(db().get<int>("creep_orc", "health", 3), 0);
    EXPECT_EQ(db().get<float>("creep_goblin", "health"), 0);
    EXPECT_EQ(db().get<std::string>("creep_orc", "nothing"), "");
    EXPECT_FALSE(db().get<bool>("tower_cannon", "boss"));
}

}  // namespace
