// The encyclopaedia's book derived from a small campaign
// (tests/fixtures/wiki): which kinds it holds and in what order, where each
// is first met, and the figures it reads from the unit files, with a creep
// that has no unit file and kinds without a unit page among them.
#include "support/ScreenTestBase.h"
#include "data/DataBase.h"
#include "data/LevelParams.h"
#include "data/UserData.h"
#include "data/kxTowersInfo.h"
#include "data/kxUnitInfo.h"
#include "framework/Language.h"
#include "dialogs/WikiBook.h"

namespace {

class WikiBookTest : public ScreenTestBase {
protected:
    WikiBookTest() : ScreenTestBase(std::string(PALISADE_FIXTURES) + "/wiki", Log::drop) {}
    void dropSingletons() override {
        LevelParams::destroy();
        kxTowersInfo::destroy();
        kxUnitInfo::destroy();
        DataBase::destroy();
        UserData::destroy();
        Language::destroy();
    }
    static std::vector<std::string> names(const WikiBook& book, WikiBook::Kind kind) {
        std::vector<std::string> list;
        for (const WikiBook::Entry* entry : book.of(kind)) list.push_back(entry->name);
        return list;
    }
};

TEST_F(WikiBookTest, KindsComeInTheOrderTheCampaignSendsThem) {
    const WikiBook book = WikiBook::read();
    // What a creep leaves behind follows it; a creep without a unit file is no entry.
    EXPECT_EQ(names(book, WikiBook::Kind::creep), (std::vector<std::string>{"creep_a", "creep_c", "creep_b"}));
    EXPECT_EQ(names(book, WikiBook::Kind::tower), (std::vector<std::string>{"bolt"}));
    EXPECT_EQ(book.find("ghost"), nullptr);
    EXPECT_EQ(book.find("creep_c")->firstLevel, 0);
    // A wave of one kind names it itself.
    EXPECT_EQ(book.find("creep_b")->firstLevel, 0);
    // Left out of level 0, the tower is first built on level 1.
    EXPECT_EQ(book.find("bolt")->firstLevel, 1);
    EXPECT_EQ(book.find("bolt")->units, (std::vector<std::string>{"bolt1", "bolt2"}));
}

TEST_F(WikiBookTest, PagesAndFiguresComeFromTheUnitFiles) {
    const WikiBook book = WikiBook::read();
    const WikiBook::Entry& a = *book.find("creep_a");
    EXPECT_EQ(a.picture, "units::creeps/a/walk_1.png");
    EXPECT_EQ(a.icon, a.picture);
    EXPECT_EQ(a.title, "creep_a_title");
    EXPECT_EQ(a.description, "creep_a_text");
    EXPECT_FLOAT_EQ(a.health, 150);
    EXPECT_FLOAT_EQ(a.velocity, 40);
    EXPECT_FLOAT_EQ(a.armor, 30);
    EXPECT_EQ(a.lifeCost, 2);
    EXPECT_FALSE(a.flying);
    EXPECT_EQ(a.resists, (std::vector<std::string>{"slow"}));
    EXPECT_TRUE(a.weaknesses.empty());

    // Without a unit page the kind's own text keys stand in, and no picture.
    const WikiBook::Entry& b = *book.find("creep_b");
    EXPECT_EQ(b.title, "creep_b_name");
    EXPECT_EQ(b.description, "creep_b_desc");
    EXPECT_TRUE(b.picture.empty());
    EXPECT_TRUE(b.flying);
    EXPECT_EQ(b.resists, (std::vector<std::string>{"electro"}));
    EXPECT_EQ(b.weaknesses, (std::vector<std::string>{"fire"}));

    // A tower: per level the damage of one hit (with the fire it leaves),
    // the radius and the hits a second, and its prices.
    const WikiBook::Entry& bolt = *book.find("bolt");
    ASSERT_EQ(bolt.levels.size(), 2u);
    EXPECT_FLOAT_EQ(bolt.levels[0].hitDamage, 16);
    EXPECT_FLOAT_EQ(bolt.levels[0].radius, 200);
    EXPECT_FLOAT_EQ(bolt.levels[0].hitsPerSecond, 2);
    EXPECT_FLOAT_EQ(bolt.levels[1].hitDamage, 20);
    EXPECT_FLOAT_EQ(bolt.levels[1].radius, 240);
    EXPECT_EQ(bolt.costs, (std::vector<unsigned>{50, 80}));
    EXPECT_FALSE(bolt.hitsAir);
    EXPECT_EQ(bolt.icon, "uniticons::bolt.png");
}

}  // namespace
