// The map background generator: it reads routes and tower places from a
// level file, keeps its scenery off roads and pads, and draws the same
// picture for the same level.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cmath>
#include <set>
#include <string>

#include "content/MapBackground.h"

namespace {

// Reads level files into lanes and places, plans a map from them and turns the plan into SVG text,
// checking each stage. The geometry tests measure the finished plan with their own distance
// formula instead of relying on the generator's checker. The picture tests look for ground colours
// in the SVG text. Random choices hang on the seed in the options, so each test that looks at
// scenery sets one.
const std::string kFixtures = std::string(PALISADE_FIXTURES) + "/content/";

// Projects p onto the line through a and b and clamps the position t to the segment. For a (0,0),
// b (10,0), the point (5,3) gives t = 0.5 and distance 3, while (14,3) gives 1.4, clamped to 1,
// and distance 5. If a equals b, t starts as 0/0, fmin turns that NaN into 1, and the result is
// the distance to a.
float distanceToSegment(content::MapPoint p, content::MapPoint a, content::MapPoint b) {
    float vx = b.x - a.x, vy = b.y - a.y;
    float t = std::fmax(0.f, std::fmin(1.f, ((p.x - a.x) * vx + (p.y - a.y) * vy) / (vx * vx + vy * vy)));
    return std::hypot(p.x - a.x - t * vx, p.y - a.y - t * vy);
}

// Reads the file anew on each call, so a test may change its copy freely. EXPECT is used because
// ASSERT cannot return from a function with a value; after a failed read the caller still gets a
// level, and its own checks must catch that.
content::LevelGeometry smallLevel() {
    content::LevelGeometry level;
    uint32_t hash = 0;
    EXPECT_TRUE(content::readLevelGeometry(kFixtures + "map_small.xml", level, hash));
    return level;
}

}  // namespace

TEST(MapBackground, ReadsEveryLaneAndTowerPlace) {
    content::LevelGeometry level = smallLevel();
    // Fatal because lanes 0 and 3 are indexed below.
    ASSERT_EQ(level.lanes.size(), 4u) << "three lanes of route 0, the main lane of route 1, none of the sky route";
    EXPECT_EQ(level.lanes[0].size(), 4u);
    EXPECT_FLOAT_EQ(level.lanes[0][2].x, 900);
    EXPECT_FLOAT_EQ(level.lanes[0][2].y, 350);
    EXPECT_EQ(level.lanes[3].size(), 3u);
    ASSERT_EQ(level.places.size(), 4u);
    EXPECT_FLOAT_EQ(level.places[3].y, 230);

    uint32_t hash = 0;
    EXPECT_FALSE(content::readLevelGeometry(kFixtures + "map_broken.xml", level, hash));
    EXPECT_FALSE(content::readLevelGeometry(kFixtures + "no_such_level.xml", level, hash));
}

TEST(MapBackground, SceneryStaysOffRoadsAndPads) {
    content::MapOptions options;
    options.seed = 11;
    for (uint32_t seed : {1u, 2u, 3u}) {
        options.seed = seed;
        content::MapPlan plan = content::planMap(smallLevel(), options);
        // Without a minimum, a plan with no scenery would pass the loops below untested.
        ASSERT_GT(plan.scenery.size(), 20u) << "the free ground gets scenery";
        for (const auto& item : plan.scenery) {
            // The distance runs from the item's centre to the middle line of the road, so half the
            // road and the item's size must both fit in between: 40 for a road 60 wide and an item
            // of size 10.
            for (const auto& lane : plan.level.lanes)
                for (size_t i = 1; i < lane.size(); ++i)
                    EXPECT_GE(distanceToSegment({item.x, item.y}, lane[i - 1], lane[i]),
                              plan.roadWidth / 2 + item.size)
                        << item.kind << " at " << item.x << "," << item.y;
            for (const auto& pad : plan.level.places) {
                // Pads are ground ellipses 1.5 times lower than wide.
                float dx = (item.x - pad.x) / (plan.padRadius + item.size);
                float dy = (item.y - pad.y) / (plan.padRadius / 1.5f + item.size);
                // A sum of 1 lies exactly on the pad's ellipse grown by the item's size. With a
                // pad radius of 60 and size 10 the half axes are 70 and 50, so an item 42 across
                // and 40 down gives 0.36 + 0.64 and just passes.
                EXPECT_GE(dx * dx + dy * dy, 1.0f) << item.kind << " at " << item.x << "," << item.y;
            }
        }
    }
    // The checker agrees: a road point and a pad centre are not clear.
    content::MapPlan plan = content::planMap(smallLevel(), options);
    EXPECT_FALSE(content::isClearOfRoadsAndPads(plan, 300, 600, 1));
    EXPECT_FALSE(content::isClearOfRoadsAndPads(plan, 450, 720, 1));
    EXPECT_TRUE(content::isClearOfRoadsAndPads(plan, 1800, 1400, 10));
}

TEST(MapBackground, PictureIsDeterministicAndGrowsToHoldTheLevel) {
    content::MapOptions options;
    options.seed = 5;
    // Each string comes from its own read, plan and drawing, so a difference creeping in at any of
    // the three stages would show.
    std::string a = content::mapSvg(content::planMap(smallLevel(), options));
    std::string b = content::mapSvg(content::planMap(smallLevel(), options));
    EXPECT_EQ(a, b);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(a.c_str()));
    EXPECT_STREQ(doc.child("svg").attribute("width").value(), "2048");
    EXPECT_NE(a.find("#7cb342"), std::string::npos) << "grass by default";

    options.ground = "sand";
    EXPECT_NE(content::mapSvg(content::planMap(smallLevel(), options)).find("#e6c98a"), std::string::npos);

    content::LevelGeometry far;
    uint32_t hash = 0;
    ASSERT_TRUE(content::readLevelGeometry(kFixtures + "map_far_points.xml", far, hash));
    content::MapPlan plan = content::planMap(far, {});
    // The 2048 width of the small level would not be enough here, so a fixed picture size fails.
    EXPECT_GE(plan.width, 3000 + 100);
    EXPECT_GE(plan.height, 1900 + 100);
}

TEST(MapBackground, EachRegionHasItsGroundAndScenery) {
    struct Case {
        const char* region;
        const char* ground;
        const char* colour;
        std::set<std::string> kinds;
    };
    // An empty region has to behave exactly like "meadow".
    for (const Case& c : {Case{"", "grass", "#7cb342", {"tree", "bush", "rock"}},
                          Case{"meadow", "grass", "#7cb342", {"tree", "bush", "rock"}},
                          Case{"desert", "sand", "#e6c98a", {"cactus", "bush", "dune", "rock"}},
                          Case{"snow", "snow", "#e8eef2", {"pine", "drift", "ice", "rock"}}}) {
        SCOPED_TRACE(c.region);
        content::LevelGeometry level = smallLevel();
        // Set by hand over whatever the file gave, so one fixture serves all the regions.
        level.region = c.region;
        content::MapOptions options;
        options.seed = 4;
        content::MapPlan plan = content::planMap(level, options);
        EXPECT_EQ(plan.ground, c.ground);
        std::set<std::string> seen;
        for (const auto& item : plan.scenery) seen.insert(item.kind);
        // Comparing whole sets fails on a missing kind as well as on a foreign one. It needs a
        // seed that plants each kind at least once.
        EXPECT_EQ(seen, c.kinds) << "every kind of the region grows, and nothing else";
        EXPECT_NE(content::mapSvg(plan).find(c.colour), std::string::npos);
    }
    // An explicit ground wins over the region.
    content::LevelGeometry level = smallLevel();
    level.region = "snow";
    content::MapOptions options;
    options.ground = "sand";
    EXPECT_EQ(content::planMap(level, options).ground, "sand");

    content::LevelGeometry fromFile;
    uint32_t hash = 0;
    ASSERT_TRUE(content::readLevelGeometry(kFixtures + "map_desert.xml", fromFile, hash));
    // The cases above set the region in code; this one shows that it is also read from the file.
    EXPECT_EQ(fromFile.region, "desert");
}
