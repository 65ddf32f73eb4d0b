// palisade-tool picture and chart on the simulator's small campaign
// (fixtures/battle/campaign): what they draw is what the simulator counted.
// Built into this test binary from the commands' own sources.
#include "desktop/tool/ChartCommand.cpp"
#include "desktop/tool/LevelSurvey.cpp"
#include "desktop/tool/PictureCommand.cpp"
#include "desktop/tool/ProgressBar.cpp"
#include "desktop/tool/SeedRunner.cpp"
#include "desktop/tool/SimCommand.cpp"
#include "desktop/tool/SimJson.cpp"
#include "desktop/tool/SimReplayCommand.cpp"
#include "desktop/tool/Svg.cpp"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <pugixml.hpp>
#include <regex>

#include "support/ScratchDir.h"
#include "support/SimDataRoot.h"

namespace {

// Runs each test with the small campaign as the simulator's data, so the commands and the direct
// runBattle calls read the same levels. What the commands write goes to scratch_ and is read back
// as XML, which lets the tests count elements by class and data attributes instead of comparing
// drawings.
class PictureChart : public ::testing::Test {
protected:
    void SetUp() override { data_.enter(std::string(PALISADE_FIXTURES) + "/battle/campaign"); }
    void TearDown() override { data_.leave(); }

    // Parses a written SVG; fails the test when it does not parse.
    static pugi::xml_document parse(const std::string& path) {
        pugi::xml_document doc;
        const pugi::xml_parse_result r = doc.load_file(path.c_str());
        // An ASSERT cannot be used in a function that returns a value, so a failed parse is
        // recorded here and the document is returned all the same; the caller's counts then fail
        // too.
        EXPECT_TRUE(r) << path << ": " << r.description();
        return doc;
    }
    static int countClass(const pugi::xml_node& root, const char* cls) {
        // The XPath compares the whole class attribute, so an element with several classes would
        // not be counted. The name is pasted between single quotes and must not contain one.
        return int(root.select_nodes(("//*[@class='" + std::string(cls) + "']").c_str()).size());
    }
    ScratchDir scratch_;

private:
    SimDataRoot data_;
};

// Level 2 of the fixture: an earth route and a sky route of three lanes,
// and hard mode, where the bot lets creeps through.
TEST_F(PictureChart, PictureCountsWhatTheSimulatorCountedAndDrawsEveryLaneAndPlace) {
    const int runs = 3;
    int kills = 0, leaked = 0;
    // The reference figures come from playing the same battles directly, with seeds 1, 2 and 3 and
    // a new bot for each. The totals below can match only while the picture command plays the same
    // seeds with the same bot.
    for (int k = 0; k < runs; ++k) {
        GreedyBot bot;
        const SimResult r = runBattle({.level = 2, .mode = kGameModeHard, .seed = uint32_t(1 + k)}, bot);
        for (const SimWaveLine& w : r.waves) {
            kills += w.kills;
            leaked += w.leaked;
        }
    }
    // Without at least one kill and one leak, an empty picture would pass the sums below as 0 ==
    // 0.
    ASSERT_GT(kills, 0);
    ASSERT_GT(leaked, 0);

    const std::string out = scratch_.file("level2.svg");
    ASSERT_EQ(runPicture({"2", "--hard", "--runs", std::to_string(runs), "-o", out}), 0);
    pugi::xml_document doc = parse(out);
    // Adds up data-count over the cells that are direct children of the named group. A cell
    // without the attribute adds 0, which is pugixml's default for as_int.
    auto cellSum = [&doc](const char* group) {
        int sum = 0;
        for (auto cell : doc.select_nodes(("//*[@class='" + std::string(group) + "']/*[@class='cell']").c_str()))
            sum += cell.node().attribute("data-count").as_int();
        return sum;
    };
    EXPECT_EQ(cellSum("heat-deaths"), kills);
    EXPECT_EQ(cellSum("heat-leaks"), leaked);

    // Against the level file itself: one path per lane, sky lanes dashed,
    // one marker per place, closed ones marked so.
    pugi::xml_document level;
    ASSERT_TRUE(level.load_file((std::string(PALISADE_FIXTURES) + "/battle/campaign/ini/maps/map2.xml").c_str()));
    int lanes = 0, skyLanes = 0;
    // The inner loop only counts three lanes for each route; the lane's name is not used. One
    // earth route and one sky route give lanes = 6 and skyLanes = 3.
    for (pugi::xml_node route : level.child("map").child("routes").children("route"))
        for (const char* lane : {"main", "left", "right"}) {
            ++lanes;
            skyLanes += std::strcmp(route.attribute("type").as_string(), "sky") == 0;
            (void)lane;
        }
    ASSERT_GT(skyLanes, 0);
    EXPECT_EQ(countClass(doc, "lane"), lanes);
    // A pugixml attribute tests false when it is absent, so this asks only that a dash pattern is
    // there, whatever its value.
    for (auto path : doc.select_nodes("//*[@class='lane'][@data-layer='sky']"))
        EXPECT_TRUE(path.node().attribute("stroke-dasharray")) << path.node().attribute("data-lane").as_string();
    EXPECT_EQ(int(doc.select_nodes("//*[@class='lane'][@data-layer='sky']").size()), skyLanes);
    int places = 0, closed = 0;
    for (pugi::xml_node place : level.child("map").child("towerplaces").children("place")) {
        ++places;
        // A place without readyToBuild reads as an empty string and so counts as open; only an
        // explicit "no" closes it.
        closed += std::string(place.attribute("readyToBuild").as_string()) == "no";
    }
    EXPECT_EQ(countClass(doc, "place"), places);
    EXPECT_EQ(int(doc.select_nodes("//*[@class='place'][@data-open='no']").size()), closed);
    // Every place the bot built on counts at most once a run, and a range
    // stands for each tower of the first run.
    int builds = 0;
    for (auto place : doc.select_nodes("//*[@class='place']")) {
        const int n = place.node().attribute("data-builds").as_int();
        EXPECT_LE(n, runs);
        // Adds 1 for a place that was built on at all, not its number of builds: data-builds of 3
        // still adds 1.
        builds += n > 0;
    }
    EXPECT_GT(builds, 0);
    EXPECT_GT(countClass(doc, "range"), 0);
}

// The figures of one summary line. Stars and lives stay text because the chart's attributes are
// compared with them character by character. A won of -1, which no real run can give, stands for a
// summary that was not found.
struct SimFigures {
    int won = -1;
    std::string stars, lives;
};

SimFigures simFigures(int level, bool hard, int runs) {
    ToolArgs args{std::to_string(level), "--runs", std::to_string(runs)};
    if (hard) args.push_back("--hard");
    // Google Test allows one stdout capture at a time, so this one must be ended before the next
    // begins. Callers must not hold a capture of their own around this function.
    testing::internal::CaptureStdout();
    const int code = runSim(args);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    // "level 2 hard: won 0 of 3 (0%); stars 0:3 1:0 2:0 3:0; lives min 0 mean 0.0 max 0"
    std::smatch m;
    // The three groups are the wins, the star counts and the mean of the lives; min and max are
    // matched or passed over without being kept. The sample line above gives "0", "0:3 1:0 2:0
    // 3:0" and "0.0". The matches point into out, which therefore has to live until they are
    // copied into the result.
    static const std::regex line(R"(won (\d+) of \d+ \(\d+%\); stars (0:\d+ 1:\d+ 2:\d+ 3:\d+); lives min -?\d+ mean (-?[\d.]+))");
    if (!std::regex_search(out, m, line)) {
        ADD_FAILURE() << "no summary in: " << out;
        return {};
    }
    return {std::stoi(m[1]), m[2], m[3]};
}

TEST_F(PictureChart, ChartShowsTheFiguresSimRunsPrintsForEveryLevel) {
    const int runs = 3;
    const std::string out = scratch_.file("chart.svg");
    // The chart's own output is captured and dropped. The capture ends before simFigures starts
    // another.
    testing::internal::CaptureStdout();
    const int code = runChart({"--runs", std::to_string(runs), "-o", out});
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, 0);
    pugi::xml_document doc = parse(out);
    const auto rows = doc.select_nodes("//*[@class='level-figures']");
    // One row for each level of the campaign. The fixed number also keeps the loop below from
    // passing on a chart with no rows; a level added to the fixture changes it.
    ASSERT_EQ(rows.size(), 5u);
    for (const auto& row : rows) {
        const pugi::xml_node n = row.node();
        const int level = n.attribute("data-level").as_int();
        for (const bool hard : {false, true}) {
            const std::string mode = hard ? "hard" : "normal";
            const SimFigures sim = simFigures(level, hard, runs);
            // The attribute names are put together from the mode, for example data-hard-won. The
            // sim command is run anew for each level and mode, so both commands have to arrive at
            // the same results on their own.
            EXPECT_EQ(n.attribute(("data-" + mode + "-won").c_str()).as_int(), sim.won) << level << " " << mode;
            EXPECT_EQ(n.attribute(("data-" + mode + "-stars").c_str()).as_string(), sim.stars) << level << " " << mode;
            EXPECT_EQ(n.attribute(("data-" + mode + "-lives").c_str()).as_string(), sim.lives) << level << " " << mode;
            // A hard share outside 30-70 % is a missed goal.
            const double share = double(sim.won) / runs;
            // With 3 runs the share can only be 0, 0.33, 0.67 or 1, so just no wins or three wins
            // fall outside the range. The check goes one way: a share inside the range says
            // nothing about data-missed.
            if (hard && (share < 0.3 || share > 0.7)) {
                EXPECT_GT(n.attribute("data-missed").as_int(), 0) << level;
            }
        }
    }
    // The waves are told apart: level 2 sends 8 goblins, then 6 bats.
    const auto bars = doc.select_nodes("//*[@class='wave-chart'][@data-level='2']//*[@class='wave-bar']");
    // Guards the two indexed reads below, which would run past the end of a shorter result.
    ASSERT_GE(bars.size(), 2u);
    EXPECT_EQ(std::string(bars[0].node().attribute("data-creeps").as_string()), "8");
    EXPECT_EQ(std::string(bars[1].node().attribute("data-creeps").as_string()), "6");
}

TEST_F(PictureChart, BadLevelsArgumentsAndOutputsAreRefusedClearly) {
    struct Case {
        ToolArgs args;
        int code;
        const char* err;
    };
    // Code 2 is for a level or arguments that cannot be used, 1 for an output that cannot be
    // written. "-1" is read as a level, not as an option, and "0" alone fails for want of -o. The
    // last case names a valid level, so it gets as far as writing the file.
    const Case cases[] = {
        {{"42", "-o", scratch_.file("x.svg")}, 2, "level 42 has no level file (ini/maps/map42.xml)"},
        {{"-1", "-o", scratch_.file("x.svg")}, 2, "level -1 has no level file"},
        {{"0"}, 2, "usage: palisade-tool picture"},
        {{"zero", "-o", scratch_.file("x.svg")}, 2, "usage: palisade-tool picture"},
        {{"0", "--runs", "0", "-o", scratch_.file("x.svg")}, 2, "usage: palisade-tool picture"},
        {{"0", "--runs", "1", "-o", scratch_.file("no/such/dir/x.svg")}, 1, "cannot write"},
    };
    for (const Case& c : cases) {
        // Stderr and stdout have separate captures and can be held together. Both must be ended in
        // every round, before the next one starts them again.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const int code = runPicture(c.args);
        testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, c.code) << c.args[0];
        EXPECT_NE(err.find(c.err), std::string::npos) << err;
    }
    testing::internal::CaptureStderr();
    // The run count is fine here; what is missing is the output file given by -o.
    EXPECT_EQ(runChart({"--runs", "2"}), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("usage: palisade-tool chart"), std::string::npos);
}

}  // namespace
