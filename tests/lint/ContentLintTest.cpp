// The content lint on a small tree that is clean, and on the same tree with
// one broken file dropped in: each broken file must be reported with the
// file and line of the fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lint/ContentChecker.h"
#include "lint/ContentIndex.h"
#include "lint/LintReport.h"
#include "lint/NestingDepth.h"
#include "lint/Vocabulary.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(PALISADE_FIXTURES) / "lint";

// The clean tree copied to a fresh folder, with `fixture` (from broken/)
// placed at `destination` when given.
class LintTree {
public:
    explicit LintTree(const std::string& fixture = {}, const std::string& destination = {}) {
        dir_ = fs::temp_directory_path() / ("palisade_lint_" + std::to_string(::getpid()) +
                                            "_" + std::to_string(counter()++));
        fs::remove_all(dir_);
        fs::copy(kFixtures / "tree", dir_, fs::copy_options::recursive);
        if (!fixture.empty()) add(fixture, destination);
    }
    ~LintTree() { fs::remove_all(dir_); }

    // One more file from broken/ at `destination`.
    void add(const std::string& fixture, const std::string& destination) const {
        fs::create_directories((dir_ / destination).parent_path());
        fs::copy_file(kFixtures / "broken" / fixture, dir_ / destination, fs::copy_options::overwrite_existing);
    }

    void write(const std::string& destination, const std::string& text) const {
        std::ofstream(dir_ / destination, std::ios::binary) << text;
    }

    LintReport lint(const std::string& overlay = {}) const {
        ContentIndex index(dir_.string(), overlay);
        LintReport report;
        ContentChecker(index, report).lintAll();
        return report;
    }
    const fs::path& dir() const { return dir_; }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    fs::path dir_;
};

std::string listing(const LintReport& report) {
    std::string out;
    for (const auto& p : report.sorted()) out += p.text() + "\n";
    return out;
}

}  // namespace

TEST(ContentLint, CleanTreeHasNoProblems) {
    const LintReport report = LintTree().lint();
    EXPECT_EQ(report.errors(), 0) << listing(report);
    EXPECT_EQ(report.warnings(), 0) << listing(report);
}

struct BrokenCase {
    const char* fixture;
    const char* destination;
    LintProblem::Severity severity;
    int line;
    const char* message;  // a part of the expected message
};

class BrokenFixture : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFixture, IsReportedWithFileAndLine) {
    const BrokenCase& c = GetParam();
    const LintReport report = LintTree(c.fixture, c.destination).lint();
    bool found = false;
    for (const auto& p : report.problems()) {
        found = found || (p.file == c.destination && p.line == c.line && p.severity == c.severity &&
                          p.message.find(c.message) != std::string::npos);
    }
    EXPECT_TRUE(found) << "expected " << c.destination << ":" << c.line << " [" << c.message << "], got:\n"
                       << listing(report);
    if (c.severity == LintProblem::Severity::Error) {
        EXPECT_GT(report.errors(), 0);
    }
}

using S = LintProblem::Severity;
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenFixture,
    ::testing::Values(
        BrokenCase{"bad-xml.xml", "ini/layers/bad-xml.xml", S::Error, 4, "XML"},
        BrokenCase{"missing-template.xml", "ini/layers/missing-template.xml", S::Error, 3, "template [ini/layers/buton.xml]"},
        BrokenCase{"template-loop.xml", "ini/layers/template-loop.xml", S::Error, 3, "template chain loops"},
        BrokenCase{"unknown-type.xml", "ini/layers/unknown-type.xml", S::Error, 3, "type [sprit] is not booked"},
        BrokenCase{"unknown-event.xml", "ini/layers/unknown-event.xml", S::Error, 4, "event type [runactoin]"},
        BrokenCase{"misspelt-attribute.xml", "ini/units/misspelt-attribute.xml", S::Warning, 2, "attribute [helth]"},
        BrokenCase{"misspelt-element.xml", "ini/units/misspelt-element.xml", S::Warning, 3, "element [mover/parms]"},
        BrokenCase{"unknown-unit-type.xml", "ini/units/unknown-unit-type.xml", S::Warning, 2,
                   "unit type [dragon] is unknown and reads as other"},
        BrokenCase{"missing-text-key.xml", "ini/layers/missing-text-key.xml", S::Error, 3, "text key [title_txt]"},
        BrokenCase{"missing-text-key.xml", "ini/layers/missing-text-key.xml", S::Error, 4, "text key [hud_wav]"},
        // A row of languages_ext.xml replaces the one of languages.xml: the
        // layout that uses the key is at fault in Russian.
        BrokenCase{"text-missing-in-a-language.xml", "lang/languages_ext.xml", S::Warning, 5, "empty in [ru]"},
        BrokenCase{"missing-sound.xml", "ini/layers/missing-sound.xml", S::Error, 3, "sound [audio/sound/klick.ogg]"},
        // A name in the sound table whose file the build did not make.
        BrokenCase{"sounds-missing-file.xml", "ini/sounds.xml", S::Error, 3, "[audio/sound/wave_horn.ogg]"},
        BrokenCase{"missing-frame.xml", "ini/layers/missing-frame.xml", S::Error, 3, "frame [buton.png] is not in atlas [ui]"},
        BrokenCase{"missing-atlas.xml", "ini/layers/missing-atlas.xml", S::Error, 3, "atlas [hud]"},
        BrokenCase{"missing-animation-frame.xml", "ini/layers/missing-animation-frame.xml", S::Error, 3,
                   "animation frame [ui::run_03.png]"},
        BrokenCase{"unknown-action.xml", "ini/layers/unknown-action.xml", S::Error, 3, "action [Wobble] is unknown"},
        BrokenCase{"missing-font.xml", "ini/layers/missing-font.xml", S::Error, 3, "font [fonts/mian.fnt]"},
        BrokenCase{"undefined-macro.xml", "ini/layers/undefined-macro.xml", S::Error, 4, "macro [left_margin]"},
        BrokenCase{"missing-unit.xml", "ini/maps/map1.xml", S::Error, 8, "unit definition [ini/units/ghost.xml]"},
        // A challenge the game has no rule or texts for, and one naming a
        // tower that does not exist, could never be played as written.
        BrokenCase{"challenge-unknown.xml", "ini/maps/map1.xml", S::Error, 9, "challenge [nobuilding] is not a challenge"},
        BrokenCase{"challenge-unknown.xml", "ini/maps/map1.xml", S::Error, 10, "challenge tower [mage] has no definition"},
        BrokenCase{"missing-level.xml", "ini/levels.xml", S::Error, 3, "level file [ini/maps/map2.xml]"},
        BrokenCase{"missing-tower.xml", "ini/towers.xml", S::Error, 3, "tower definition [ini/units/towers/mage1.xml]"},
        BrokenCase{"bad-key.xml", "ini/keys.xml", S::Error, 3, "key [ctrl+pauze] is not a key"},
        // Names only code puts together: a tower's inventory icon, the
        // layout a map button opens.
        BrokenCase{"tower-without-icon.xml", "ini/towers.xml", S::Error, 2,
                   "tower [mage] has no inventory icon [uniticons::mage.png]"},
        BrokenCase{"callback-opens-missing-layout.xml", "ini/layers/map_buttons.xml", S::Error, 4,
                   "callback [wiki] opens layout [ini/layers/wiki_units.xml], which does not exist"},
        // A button no screen answers: pressing it does nothing.
        BrokenCase{"callback-answered-by-nobody.xml", "ini/layers/map_buttons.xml", S::Error, 4,
                   "callback [wikki] is answered by no screen"},
        // Levels that never end: no wave, or only waves marked "dev".
        BrokenCase{"level-without-waves.xml", "ini/maps/map1.xml", S::Warning, 6,
                   "\"waves\" holds no \"wave\" element: no wave is ever announced and the level never ends"},
        BrokenCase{"level-with-only-dev-waves.xml", "ini/maps/map1.xml", S::Warning, 6,
                   "every wave of the level is marked \"dev\""},
        // Tutorial layouts are read as tutorials; the list names their files.
        BrokenCase{"tutorial-misspelt-attribute.xml", "ini/tutorial/lesson.xml", S::Warning, 2, "attribute [autopoz]"},
        BrokenCase{"tutorials-missing-layout.xml", "ini/tutorial/tutorials.xml", S::Error, 4,
                   "layout [ini/tutorial/lesson2.xml]"},
        // The element at level 101 stands on line 101.
        BrokenCase{"deep-nesting.xml", "ini/layers/deep-nesting.xml", S::Error, 101,
                   "elements nested deeper than 100 levels"}));

TEST(ContentLint, ADeeplyNestedFileIsReportedOnceAndTheOthersAreStillChecked) {
    // 20,000 levels: walking it recursively would exhaust the stack.
    LintTree tree("missing-template.xml", "ini/layers/missing-template.xml");
    std::string deep = "<node type=\"node\">";
    for (int i = 0; i < 10000; ++i) deep += "<children><node type=\"node\">";
    for (int i = 0; i < 10000; ++i) deep += "</node></children>";
    deep += "</node>\n";
    tree.write("ini/layers/deeper.xml", deep);
    tree.add("deep-nesting.xml", "ini/layers/deep-nesting.xml");
    const LintReport report = tree.lint();
    std::vector<std::string> files;
    for (const auto& p : report.sorted()) files.push_back(p.file + ":" + std::to_string(p.line));
    EXPECT_EQ(files, (std::vector<std::string>{"ini/layers/deep-nesting.xml:101", "ini/layers/deeper.xml:1",
                                               "ini/layers/missing-template.xml:3"}))
        << listing(report);
}

TEST(ContentLint, TextMissingInALanguageIsAnErrorWhereTheKeyIsUsed) {
    const LintReport report = LintTree("text-missing-in-a-language.xml", "lang/languages_ext.xml").lint();
    bool found = false;
    for (const auto& p : report.problems()) {
        found = found || (p.file == "ini/layers/main.xml" && p.line == 4 && p.severity == S::Error &&
                          p.message == "text key [title_text] has no text in [ru]");
    }
    EXPECT_TRUE(found) << listing(report);
}

// The n-th map location opens level n, the n-th bonus location level
// 100 + n. The tree has level 1 only: flag 0 leads nowhere (an error), flag
// 1 is fine, and the bonus flag is a warning that does not fail the lint.
TEST(ContentLint, MapFlagsWhoseLevelIsMissingAreReported) {
    const LintTree tree("map-flags-without-levels.xml", "ini/mapscene/layer.xml");
    LintReport report = tree.lint();
    std::vector<std::string> found;
    for (const auto& p : report.sorted()) found.push_back(p.text());
    EXPECT_EQ(found, (std::vector<std::string>{
                         "ini/mapscene/layer.xml:3: error: flag of level [0] leads nowhere: it has no level file "
                         "[ini/maps/map0.xml] and no entry in [ini/levels.xml]",
                         "ini/mapscene/layer.xml:7: warning: bonus flag of level [100] leads nowhere: it has no "
                         "level file [ini/maps/map100.xml] and no entry in [ini/levels.xml]"}));

    // A level file without its campaign entry is as much a dead end.
    tree.write("ini/levels.xml", "<levels/>\n");
    report = tree.lint();
    bool found1 = false;
    for (const auto& p : report.problems()) {
        found1 = found1 || (p.file == "ini/mapscene/layer.xml" && p.line == 4 && p.severity == S::Error &&
                            p.message == "flag of level [1] leads nowhere: it has no entry in [ini/levels.xml]");
    }
    EXPECT_TRUE(found1) << listing(report);

    // A flag that waits for more passed levels than the map has never opens.
    tree.write("ini/levels.xml", "<levels><level index=\"0\"/><level index=\"1\"/></levels>\n");
    tree.write("ini/mapscene/layer.xml",
               "<map_layer>\n<locations><l pos=\"1x1\"/><l pos=\"2x2\" dependence=\"2\"/></locations>\n"
               "<locations_add><l pos=\"3x3\" dependence=\"3\"/></locations_add>\n</map_layer>\n");
    found.clear();
    for (const auto& p : tree.lint().sorted()) {
        if (p.file == "ini/mapscene/layer.xml") found.push_back(p.text());
    }
    EXPECT_EQ(found, (std::vector<std::string>{
                         "ini/mapscene/layer.xml:2: error: flag of level [0] leads nowhere: it has no level file "
                         "[ini/maps/map0.xml]",
                         "ini/mapscene/layer.xml:3: warning: bonus flag of level [100] leads nowhere: it has no "
                         "level file [ini/maps/map100.xml] and no entry in [ini/levels.xml]",
                         "ini/mapscene/layer.xml:3: warning: bonus flag of level [100] never opens: it waits for 3 "
                         "levels passed and the map has 2"}));
}

// A mod's folder over the tree: the lint sees what the game would see.
TEST(ContentLint, AnOverlayIsLintedOverTheTreeAndNamedByItsOwnPath) {
    const LintTree tree;
    const LintTree mod;  // only its folder is used
    fs::remove_all(mod.dir());
    const std::string overlay = mod.dir().string();
    auto put = [&](const std::string& file, const std::string& text) {
        fs::create_directories((mod.dir() / file).parent_path());
        std::ofstream(mod.dir() / file, std::ios::binary) << text;
    };
    // Its own broken file, at the overlay's path and line.
    fs::create_directories(mod.dir() / "ini/layers");
    fs::copy_file(kFixtures / "broken" / "missing-template.xml", mod.dir() / "ini/layers/extra.xml");
    // The overlay's copy of a template is the one the tree's layout uses:
    // this one has no "caption" for main.xml's button.
    put("ini/layers/button.xml", "<button type=\"menuitem\" imageN=\"ui::button.png\"/>\n");
    LintReport report = tree.lint(overlay);
    EXPECT_EQ(listing(report), overlay + "/ini/layers/extra.xml:3: error: template [ini/layers/buton.xml] does not exist\n" +
                                   "ini/layers/main.xml:9: warning: attribute [caption] is not read by any class\n");
    EXPECT_EQ(report.errors(), 1);

    // A broken file of the tree that the overlay replaces is never read by
    // the game, so it is not reported; a broken replacement is.
    const LintTree broken("missing-template.xml", "ini/layers/main.xml");
    EXPECT_GT(broken.lint().errors(), 0);
    fs::remove(mod.dir() / "ini/layers/extra.xml");
    fs::remove(mod.dir() / "ini/layers/button.xml");
    fs::copy_file(kFixtures / "tree" / "ini/layers/main.xml", mod.dir() / "ini/layers/main.xml");
    report = broken.lint(overlay);
    EXPECT_EQ(report.errors(), 0) << listing(report);
    put("ini/layers/main.xml", "<layer type=\"layerext\">\n  <children><node type=\"sprit\"/></children>\n</layer>\n");
    report = broken.lint(overlay);
    EXPECT_EQ(listing(report).find(overlay + "/ini/layers/main.xml:2: error: type [sprit] is not booked"), 0u)
        << listing(report);
    fs::remove_all(mod.dir());
}

TEST(ContentLint, UnbookedTypesFollowTheFactoryGiven) {
    // The lint asks the factory it is given; with nothing booked every type
    // and event of the clean tree is reported.
    LintTree tree;
    (void)tree;
    ContentIndex index((kFixtures / "tree").string());
    LintReport report;
    ContentChecker(index, report, [](const std::string&) { return false; }).lintAll();
    EXPECT_NE(listing(report).find("type [layerext] is not booked"), std::string::npos) << listing(report);
    EXPECT_NE(listing(report).find("event type [runaction] is not booked"), std::string::npos) << listing(report);
}

TEST(Vocabulary, MostSpecificPathWinsAndLinesAddUp) {
    const Vocabulary v(R"(
.            a
*            name:unit
special      value
special      other:file
*/deep/**
)");
    std::string kind;
    const Vocabulary::Rule* root = v.find({});
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(Vocabulary::knows(*root, "a"));
    const Vocabulary::Rule* special = v.find({"special"});
    ASSERT_NE(special, nullptr);
    EXPECT_TRUE(Vocabulary::knows(*special, "value"));
    EXPECT_TRUE(Vocabulary::knows(*special, "other", &kind));
    EXPECT_EQ(kind, "file");
    EXPECT_FALSE(Vocabulary::knows(*special, "name"));
    const Vocabulary::Rule* any = v.find({"wolf"});
    ASSERT_NE(any, nullptr);
    EXPECT_TRUE(Vocabulary::knows(*any, "name", &kind));
    EXPECT_EQ(kind, "unit");
    EXPECT_NE(v.find({"wolf", "deep", "x", "y"}), nullptr);
    EXPECT_EQ(v.find({"wolf", "shallow"}), nullptr);
}

TEST(NestingDepth, FindsTheFirstElementPastTheLimitInDocumentOrder) {
    // Text and comments do not count as levels; the root is level 1.
    struct Case {
        const char* xml;
        int limit;
        const char* found;  // the name of the element found, "" for none
    };
    const Case cases[] = {
        {"<a/>", 1, ""},
        {"<a><b/></a>", 1, "b"},
        {"<a>text<!-- c --><b>text</b></a>", 2, ""},
        {"<a><b><c/></b><d><e><f/></e></d></a>", 3, "f"},
        {"<a><b><c/></b><d><e><f/></e></d></a>", 2, "c"},
        {"<a><b/><c><d/></c></a>", 2, "d"},
    };
    for (const Case& c : cases) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(c.xml, pugi::parse_default | pugi::parse_comments)) << c.xml;
        EXPECT_STREQ(firstTooDeep(doc.document_element(), c.limit).name(), c.found) << c.xml << " limit " << c.limit;
    }

    // Exactly at the limit is allowed, one level more is not; no recursion
    // at any depth.
    auto nested = [](int levels) {
        std::string xml;
        for (int i = 0; i < levels; ++i) xml += "<e>";
        for (int i = 0; i < levels; ++i) xml += "</e>";
        return xml;
    };
    for (int levels : {kMaxNestingDepth, kMaxNestingDepth + 1, 200000}) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(nested(levels).c_str()));
        EXPECT_EQ(bool(firstTooDeep(doc.document_element())), levels > kMaxNestingDepth) << levels;
    }
}
