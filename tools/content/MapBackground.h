#pragma once
// MapBackground: draws the battlefield picture of one level from its level
// file: the ground of the level's region, a road along every lane of every
// route, stone pads under the tower places, and the region's scenery
// scattered where it covers neither a road nor a pad. The result is an SVG
// picture; the build renders it to "images/maps/mapN.jpg".
//
// Regions and what grows there:
//   meadow  grass   trees, bushes, rocks
//   desert  sand    cacti, dry bushes, rocks, dunes
//   snow    snow    snowy pines, snowdrifts, rocks, ice
//
// Read from the level file (other elements are ignored; routes of type
// "sky" get no road):
//
//   <map region="desert">
//     <routes>
//       <route name="0"><main><p x="0" y="300"/><p x="900" y="300"/></main>
//                       <left>...</left><right>...</right></route>
//     </routes>
//     <towerplaces><place x="400" y="420"/></towerplaces>
//   </map>
//
// Coordinates are map units with y up, the origin at the picture's bottom
// left, as the battle screen places its objects. Ground ellipses are
// squashed 1.5 times in height, as the game measures distances.
#include <cstdint>
#include <string>
#include <vector>

namespace content {

struct MapPoint {
    float x = 0, y = 0;
};

struct LevelGeometry {
    std::string region;                        // "meadow", "desert", "snow" or empty
    std::vector<std::vector<MapPoint>> lanes;  // every lane of every route
    std::vector<size_t> mainLanes;             // which of them are "main" lanes
    std::vector<MapPoint> places;              // tower places
};

struct MapOptions {
    int width = 2048, height = 1536;  // grown to hold every point with a margin
    std::string ground;               // "grass", "sand" or "snow"; empty: the region's
    uint32_t seed = 0;                // 0: derived from the level's content
    float roadWidth = 72;
    float padRadius = 66;             // horizontal half axis of a pad
};

struct SceneryItem {
    std::string kind;  // "tree", "bush", "rock", "cactus", "dune", "pine", "drift" or "ice"
    float x = 0, y = 0, size = 0;
};

struct MapPlan {
    int width = 0, height = 0;
    std::string ground;
    float roadWidth = 0, padRadius = 0;
    LevelGeometry level;
    std::vector<SceneryItem> scenery;
    std::vector<SceneryItem> patches;  // ground colour patches, drawn under everything
};

// False when the file cannot be read or parsed.
bool readLevelGeometry(const std::string& path, LevelGeometry& out, uint32_t& contentHash);

// True when a thing of radius r standing at (x, y) covers no road and no pad.
bool isClearOfRoadsAndPads(const MapPlan& plan, float x, float y, float r);

// The ground of a region: "sand" for "desert", "snow" for "snow", else "grass".
std::string groundOfRegion(const std::string& region);

MapPlan planMap(const LevelGeometry& level, const MapOptions& options);
std::string mapSvg(const MapPlan& plan);

}  // namespace content
