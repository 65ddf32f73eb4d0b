/*
 * Checks how unit definitions become kxUnitInfo::Info values: template chains, chains that loop or
 * break off, unusable files, and the names of types and layers. The fixture tests ask the shared
 * table through info(), and TableTest drops that table around each test, so the first question
 * about a unit reads its files. Several tests compare the collected log as well as the values. The
 * name conversions need no files and stand in a plain TEST.
 */
#include "TableTest.h"

namespace {

class UnitInfoTest : public TableTest {
protected:
    // The base SetUp comes first because it remembers the old roots that TearDown puts back;
    // useRoot then replaces them.
    void SetUp() override {
        TableTest::SetUp();
        useRoot("units");
    }
    static kxUnitInfo::Info info(const std::string& name) { return kxUnitInfo::shared().info(name); }
};

TEST_F(UnitInfoTest, TemplatesChainAndTheUnitsOwnValuesWin) {
    // bat -> flyer -> creep_base: the type comes from the end of the chain,
    // the layer from flyer (over creep_base's earth), the radius from bat.
    kxUnitInfo::Info bat = info("bat");
    EXPECT_EQ(bat.type, UnitType::creep);
    EXPECT_EQ(bat.layer, UnitLayer::sky);
    EXPECT_FLOAT_EQ(bat.radius, 40);

    // Asked for by itself, flyer has its own radius of 20; bat's 40 was not written back into the
    // template.
    kxUnitInfo::Info flyer = info("flyer");
    EXPECT_EQ(flyer.layer, UnitLayer::sky);
    EXPECT_FLOAT_EQ(flyer.radius, 20);
    EXPECT_TRUE(log.empty());
}

TEST_F(UnitInfoTest, LoopingChainsAreReportedWithTheirNamesAndEnd) {
    // Reading stops at the first file met twice, and the values gathered up to there stand. The
    // logged chain ends with the repeated file, so it shows where the loop closes.
    kxUnitInfo::Info a = info("loop_a");
    EXPECT_EQ(a.layer, UnitLayer::sea);
    EXPECT_EQ(a.type, UnitType::support);
    EXPECT_FLOAT_EQ(a.radius, 5);
    EXPECT_TRUE(logged("kxUnitInfo: template loop [ini/units/loop_a.xml -> ini/units/loop_b.xml -> ini/units/loop_a.xml]"));

    // Cleared so that the exact comparison below sees the lines of this unit alone.
    log.clear();
    EXPECT_EQ(info("self_template").type, UnitType::barricade);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "kxUnitInfo: template loop [ini/units/self_template.xml -> ini/units/self_template.xml]"}));

    log.clear();
    info("loop_a");  // kept: neither read nor reported again
    EXPECT_TRUE(log.empty());
}

TEST_F(UnitInfoTest, AMissingLinkEndsTheChainWithWhatWasRead) {
    kxUnitInfo::Info unit = info("template_missing");
    EXPECT_EQ(unit.type, UnitType::tower);
    EXPECT_EQ(unit.layer, UnitLayer::earth);
    EXPECT_FLOAT_EQ(unit.radius, 30);
    EXPECT_EQ(log, (std::vector<std::string>{"cannot load xmlfile by path [ini/units/no_such_template.xml]"}));
}

TEST_F(UnitInfoTest, MissingBrokenAndOddFilesGiveZeroValues) {
    struct Case {
        const char* name;
        UnitLayer layer;
        UnitType type;
        float radius;
    };
    // Earth, other and 0 are what remains when nothing usable is read. The last row shows that an
    // empty layer does not cost the unit its type.
    const Case cases[] = {
        {"no_such_unit", UnitLayer::earth, UnitType::other, 0},
        {"illformed", UnitLayer::earth, UnitType::other, 0},
        {"unknown_words", UnitLayer::earth, UnitType::other, 0},
        {"empty_layer", UnitLayer::earth, UnitType::bullet, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kxUnitInfo::Info unit = info(c.name);
        EXPECT_EQ(unit.layer, c.layer);
        EXPECT_EQ(unit.type, c.type);
        EXPECT_EQ(unit.radius, c.radius);
    }
}

TEST(UnitKindNames, ReadAndWrittenAsDefinitionFilesNameThem) {
    for (UnitType type : {UnitType::other, UnitType::base, UnitType::tower, UnitType::desant, UnitType::hero,
                          UnitType::bullet, UnitType::support, UnitType::barricade, UnitType::creep}) {
        EXPECT_EQ(strToUnitType(unitTypeToStr(type)), type);
        EXPECT_TRUE(isUnitTypeName(unitTypeToStr(type))) << unitTypeToStr(type);
    }
    // strToUnitType gives other for unknown words, so it cannot tell them from a real "other";
    // isUnitTypeName can. The match is exact, including case and trailing spaces.
    for (const char* text : {"Creep", "", "dragon", "creep "}) EXPECT_FALSE(isUnitTypeName(text)) << text;
    EXPECT_EQ(int(strToUnitType("creep")), 0x202);
    EXPECT_EQ(int(strToUnitType("tower")), 0x104);
    // A value without a name gives an empty text, which isUnitTypeName in turn rejects.
    EXPECT_EQ(unitTypeToStr(UnitType(7)), "");
    EXPECT_EQ(strToUnitType("Creep"), UnitType::other);

    for (UnitLayer layer : {UnitLayer::earth, UnitLayer::sky, UnitLayer::sea, UnitLayer::any})
        EXPECT_EQ(strToUnitLayer(unitLayerToStr(layer)), layer);
    EXPECT_EQ(int(strToUnitLayer("any")), 3);
    EXPECT_EQ(strToUnitLayer("lava"), UnitLayer::earth);
    EXPECT_EQ(unitLayerToStr(UnitLayer(9)), "");
}

}  // namespace
