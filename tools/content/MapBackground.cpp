/*
 * Turns a level's roads and tower places into a painted map background in three steps:
 * readLevelGeometry loads the XML, planMap decides sizes, ground patches and scenery, and mapSvg
 * draws the plan as SVG text. Randomness is confined to planMap, which draws from one seeded
 * generator, so drawing the same plan again gives the same text. Plan coordinates have y pointing
 * up; mapSvg flips them as it writes. The clearance rules used in planning repeat measurements
 * used in drawing, so the two must change together.
 */
#include "content/MapBackground.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include <pugixml.hpp>

namespace content {

namespace {

// Shared by the clearance tests and the drawing, so a pad blocks the same ellipse that is painted.
constexpr float kSquash = 1.5f;  // ground distances drawn 1.5 times shorter upward

struct Palette {
    const char* base;
    const char* light;
    const char* dark;
};

const Palette kGrass{"#7cb342", "#9ccc65", "#558b2f"};
const Palette kSand{"#e6c98a", "#f2dcaa", "#c9a35f"};
const Palette kSnow{"#e8eef2", "#ffffff", "#b3c3cf"};

// An unknown ground gets the grass colours.
const Palette& paletteOf(const std::string& ground) {
    if (ground == "sand") return kSand;
    if (ground == "snow") return kSnow;
    return kGrass;
}

// What grows on a ground: kinds with the share of candidates each takes,
// in order (the rest of the shares go to the last kind).
struct Growth {
    const char* kind;
    // An upper bound, not a share: in the grass table bush ends at 0.7 after tree's 0.45, so it
    // takes 25 percent. Bounds must rise along a table, or a later kind is never reached.
    float upTo;
};
const Growth kGrassGrowth[] = {{"tree", 0.45f}, {"bush", 0.7f}, {"rock", 1}};
const Growth kSandGrowth[] = {{"cactus", 0.2f}, {"bush", 0.4f}, {"dune", 0.7f}, {"rock", 1}};
const Growth kSnowGrowth[] = {{"pine", 0.4f}, {"drift", 0.65f}, {"ice", 0.8f}, {"rock", 1}};

std::string pickKind(const std::string& ground, float pick) {
    // The tables differ in length; taking them by reference to auto keeps the array type that
    // std::size needs.
    auto choose = [pick](const auto& table) {
        for (const Growth& g : table)
            if (pick < g.upTo) return std::string(g.kind);
        // Reached only when pick is not below the last bound. For sand, a pick of 0.5 passes
        // cactus and bush and stops at dune.
        return std::string(table[std::size(table) - 1].kind);
    };
    if (ground == "sand") return choose(kSandGrowth);
    if (ground == "snow") return choose(kSnowGrowth);
    return choose(kGrassGrowth);
}

// Size of a thing of that kind for a uniform number u in [0, 1).
float sizeOf(const std::string& kind, float u) {
    // Size acts as a half width when drawn: a tree's crown has this radius, from 34 up to 54.
    if (kind == "tree" || kind == "pine") return 34 + 20 * u;
    if (kind == "cactus") return 16 + 10 * u;
    if (kind == "dune") return 40 + 30 * u;
    if (kind == "drift") return 26 + 18 * u;
    if (kind == "ice") return 24 + 20 * u;
    if (kind == "bush") return 18 + 10 * u;
    return 14 + 14 * u;
}

// How far above its foot a thing reaches, which must stay clear too.
float heightOf(const SceneryItem& item) {
    // This is the centre of the crown as mapSvg draws a tree, not its top; the caller tests a full
    // radius around it. The cactus factor matches its drawn height.
    if (item.kind == "tree" || item.kind == "pine") return item.size * 1.6f;
    if (item.kind == "cactus") return item.size * 2.6f;
    return item.size * 0.6f;
}

// Projects p onto the segment and clamps to its ends. For a (0,0), b (10,0) and p (13,4), t is
// 1.3, clamped to 1, and the distance is 5. When both ends coincide, t stays 0 and the result is
// the distance to that point.
float segmentDistance(MapPoint p, MapPoint a, MapPoint b) {
    float vx = b.x - a.x, vy = b.y - a.y;
    float len2 = vx * vx + vy * vy;
    float t = len2 > 0 ? std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / len2, 0.0f, 1.0f) : 0.0f;
    float dx = p.x - (a.x + t * vx), dy = p.y - (a.y + t * vy);
    return std::sqrt(dx * dx + dy * dy);
}

// A lane node that does not exist has no children and gives an empty list. Child elements count as
// points whatever their name, and an absent coordinate reads as 0.
std::vector<MapPoint> readLane(pugi::xml_node lane) {
    std::vector<MapPoint> points;
    for (pugi::xml_node p : lane.children()) {
        if (p.type() != pugi::node_element) continue;
        points.push_back({p.attribute("x").as_float(0), p.attribute("y").as_float(0)});
    }
    return points;
}

// 32-bit FNV-1a: xor first, then multiply, with unsigned wraparound intended. Reading bytes as
// unsigned char keeps those above 127 from being sign-extended.
uint32_t fnv1a(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

// One fixed decimal, so 12.345 becomes 12.3 and large values never turn into exponent notation.
std::string f1(float v) {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(1);
    s << v;
    return s.str();
}

}  // namespace

bool readLevelGeometry(const std::string& path, LevelGeometry& out, uint32_t& contentHash) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    pugi::xml_document doc;
    if (!doc.load_string(text.str().c_str())) return false;
    pugi::xml_node root = doc.document_element();
    if (!root) return false;
    // Cleared only after parsing succeeded; on a false return both outputs keep their earlier
    // values.
    out = {};
    out.region = root.attribute("region").as_string();
    for (pugi::xml_node route : root.child("routes").children()) {
        if (route.type() != pugi::node_element) continue;
        // Flyers need no road.
        if (std::string(route.attribute("type").as_string()) == "sky") continue;
        for (const char* lane : {"main", "left", "right"}) {
            std::vector<MapPoint> points = readLane(route.child(lane));
            if (points.empty()) continue;
            // The size before the push is the index this lane is about to get. A route with main,
            // left and right followed by one with only main gives 0 and 3. Empty lanes are skipped
            // first, so they use up no index.
            if (std::string(lane) == "main") out.mainLanes.push_back(out.lanes.size());
            out.lanes.push_back(std::move(points));
        }
    }
    for (pugi::xml_node place : root.child("towerplaces").children()) {
        if (place.type() != pugi::node_element) continue;
        out.places.push_back({place.attribute("x").as_float(0), place.attribute("y").as_float(0)});
    }
    // Hashes the raw text, so even a changed space or comment gives another value.
    contentHash = fnv1a(text.str());
    return true;
}

bool isClearOfRoadsAndPads(const MapPlan& plan, float x, float y, float r) {
    // Measured from the lane's centre line: a road 60 wide and a radius of 20 need 30 + 6 + 20 =
    // 56.
    const float roadReach = plan.roadWidth * 0.5f + 6 + r;  // 6: the road's darker edge
    for (const auto& lane : plan.level.lanes) {
        // A one-point lane has no segment for the loop below, yet it is drawn as a dot and must
        // stay clear.
        if (lane.size() == 1 && segmentDistance({x, y}, lane[0], lane[0]) < roadReach) return false;
        for (size_t i = 1; i < lane.size(); ++i)
            if (segmentDistance({x, y}, lane[i - 1], lane[i]) < roadReach) return false;
    }
    // The pad's ellipse is widened by r on both axes. With pad radius 45 and r 15 the axes are 60
    // and 45, so a point 40 right and 30 up scores 0.89 and is blocked.
    const float ax = plan.padRadius + r, ay = plan.padRadius / kSquash + r;
    for (const MapPoint& p : plan.level.places) {
        float dx = (x - p.x) / ax, dy = (y - p.y) / ay;
        if (dx * dx + dy * dy < 1) return false;
    }
    return true;
}

// Any region other than desert and snow, including an empty name, is grass.
std::string groundOfRegion(const std::string& region) {
    if (region == "desert") return "sand";
    if (region == "snow") return "snow";
    return "grass";
}

// The picture's size must be settled before anything is scattered, because both the number of
// random things and their positions depend on it.
MapPlan planMap(const LevelGeometry& level, const MapOptions& options) {
    MapPlan plan;
    plan.level = level;
    // A ground set in the options wins over the region. The next line turns unknown names into
    // grass, so later code meets just three values.
    const std::string ground = options.ground.empty() ? groundOfRegion(level.region) : options.ground;
    plan.ground = ground == "sand" || ground == "snow" ? ground : "grass";
    plan.roadWidth = options.roadWidth;
    plan.padRadius = options.padRadius;
    plan.width = options.width;
    plan.height = options.height;
    // Grows the picture, never shrinks it, to leave 120 units right of and above every point: x
    // 1900.5 widens a 1920 plan to 2021. The left and lower edges stay at 0.
    auto hold = [&](MapPoint p) {
        plan.width = std::max(plan.width, int(std::ceil(p.x + 120)));
        plan.height = std::max(plan.height, int(std::ceil(p.y + 120)));
    };
    for (const auto& lane : level.lanes) for (MapPoint p : lane) hold(p);
    for (MapPoint p : level.places) hold(p);

    // The generator's sequence is fixed by the C++ standard but the distribution's method is not,
    // so another standard library may plan a different map from the same seed.
    std::mt19937 rng(options.seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);

    // One patch for each 30000 square units: 1920 x 1080 gives 69.
    const int patchCount = plan.width * plan.height / 30000;
    for (int i = 0; i < patchCount; ++i) {
        // Braces evaluate left to right, so the draws come in a fixed order: shade, x, y, size.
        // Constructor parentheses would not promise that.
        plan.patches.push_back({unit(rng) < 0.5f ? "light" : "dark", unit(rng) * plan.width,
                                unit(rng) * plan.height, 40 + 120 * unit(rng)});
    }

    // Candidates in random places; a candidate that would stand on a road
    // or pad, or in another item's footprint, is dropped.
    const int tries = plan.width * plan.height / 15000;
    for (int i = 0; i < tries; ++i) {
        // All four draws are made before any candidate is dropped. A rejection therefore does not
        // shift the numbers of later candidates, and a changed road width leaves their positions
        // alone.
        float pick = unit(rng);
        SceneryItem item;
        item.kind = pickKind(plan.ground, pick);
        item.size = sizeOf(item.kind, unit(rng));
        item.x = unit(rng) * plan.width;
        item.y = unit(rng) * plan.height;
        // A tree's crown stands above its foot: both must stay clear.
        float top = heightOf(item);
        if (!isClearOfRoadsAndPads(plan, item.x, item.y, item.size)) continue;
        if (!isClearOfRoadsAndPads(plan, item.x, item.y + top, item.size)) continue;
        bool crowded = std::any_of(plan.scenery.begin(), plan.scenery.end(), [&](const SceneryItem& o) {
            // Upward distance is stretched back to ground distance, so 40 units up count as 60.
            float dx = o.x - item.x, dy = (o.y - item.y) * kSquash;
            // The factor lets footprints overlap a little: sizes 40 and 30 need 63 units between
            // them, not 70.
            return std::sqrt(dx * dx + dy * dy) < (o.size + item.size) * 0.9f;
        });
        if (!crowded) plan.scenery.push_back(item);
    }
    // Farther (higher) things first, so nearer ones overlap them.
    std::stable_sort(plan.scenery.begin(), plan.scenery.end(),
                     [](const SceneryItem& a, const SceneryItem& b) { return a.y > b.y; });
    return plan;
}

// SVG paints in document order, so the sequence here is the layering: ground, patches, roads,
// pads, then scenery in the plan's order.
std::string mapSvg(const MapPlan& plan) {
    const Palette& pal = paletteOf(plan.ground);
    const float H = float(plan.height);
    // SVG's y points down: in a picture 1080 high, 100 becomes 980.
    auto sy = [&](float y) { return H - y; };
    std::ostringstream s;
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << plan.width << "\" height=\"" << plan.height
      << "\" viewBox=\"0 0 " << plan.width << " " << plan.height << "\">\n";
    s << "  <rect width=\"" << plan.width << "\" height=\"" << plan.height << "\" fill=\"" << pal.base << "\"/>\n";
    // Size is the horizontal radius; the vertical one is squashed, so 90 wide becomes 60 high.
    for (const SceneryItem& p : plan.patches) {
        s << "  <ellipse cx=\"" << f1(p.x) << "\" cy=\"" << f1(sy(p.y)) << "\" rx=\"" << f1(p.size) << "\" ry=\""
          << f1(p.size / kSquash) << "\" fill=\"" << (p.kind == "light" ? pal.light : pal.dark)
          << "\" opacity=\"0.35\"/>\n";
    }

    auto lanePath = [&](const std::vector<MapPoint>& lane) {
        std::ostringstream d;
        for (size_t i = 0; i < lane.size(); ++i) d << (i ? " L" : "M") << f1(lane[i].x) << " " << f1(sy(lane[i].y));
        // A lone move command draws nothing; this tiny stroke lets the round caps form a dot.
        if (lane.size() == 1) d << " h0.1";
        return d.str();
    };
    // Roads: a darker edge under every lane, the earth over it, and a worn,
    // lighter track down the middle of each main lane.
    auto road = [&](const std::vector<MapPoint>& lane, const char* colour, float width, const char* opacity) {
        s << "  <path d=\"" << lanePath(lane) << "\" fill=\"none\" stroke=\"" << colour << "\" stroke-width=\""
          << f1(width) << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" opacity=\"" << opacity << "\"/>\n";
    };
    // Every edge is laid before any earth, so where lanes meet no dark line cuts across the road.
    // The extra 12 is 6 on each side, the same margin isClearOfRoadsAndPads allows.
    for (const auto& lane : plan.level.lanes) road(lane, "#8d6e45", plan.roadWidth + 12, "1");
    for (const auto& lane : plan.level.lanes) road(lane, "#b89466", plan.roadWidth, "1");
    // The bound check skips an index that names no lane.
    for (size_t i : plan.level.mainLanes)
        if (i < plan.level.lanes.size()) road(plan.level.lanes[i], "#cfae7e", plan.roadWidth * 0.4f, "0.5");

    const float rx = plan.padRadius, ry = plan.padRadius / kSquash;
    for (const MapPoint& p : plan.level.places) {
        float cx = p.x, cy = sy(p.y);
        // The shadow goes first, shifted right and down, so the pad covers most of it.
        s << "  <ellipse cx=\"" << f1(cx + 5) << "\" cy=\"" << f1(cy + 6) << "\" rx=\"" << f1(rx) << "\" ry=\""
          << f1(ry) << "\" fill=\"#000\" opacity=\"0.25\"/>\n";
        s << "  <ellipse cx=\"" << f1(cx) << "\" cy=\"" << f1(cy) << "\" rx=\"" << f1(rx) << "\" ry=\"" << f1(ry)
          << "\" fill=\"#9aa3a8\" stroke=\"#5f676d\" stroke-width=\"5\"/>\n";
        s << "  <ellipse cx=\"" << f1(cx) << "\" cy=\"" << f1(cy) << "\" rx=\"" << f1(rx * 0.7f) << "\" ry=\""
          << f1(ry * 0.7f) << "\" fill=\"none\" stroke=\"#c3cace\" stroke-width=\"4\" stroke-dasharray=\"14 10\"/>\n";
    }

    for (const SceneryItem& it : plan.scenery) {
        // From here y is the foot in SVG coordinates, and subtracting from it moves up the
        // picture.
        float x = it.x, y = sy(it.y), r = it.size;
        // These lie on the ground and cast no shadow.
        const bool flat = it.kind == "dune" || it.kind == "ice" || it.kind == "drift";
        if (!flat) {
            s << "  <ellipse cx=\"" << f1(x + r * 0.3f) << "\" cy=\"" << f1(y + r * 0.1f) << "\" rx=\"" << f1(r)
              << "\" ry=\"" << f1(r / kSquash) << "\" fill=\"#000\" opacity=\"0.25\"/>\n";
        }
        if (it.kind == "tree") {
            // The trunk rises 0.9 r while the crown's lower edge sits at 0.6 r, so the crown,
            // painted later, hides the joint.
            s << "  <rect x=\"" << f1(x - r * 0.15f) << "\" y=\"" << f1(y - r * 0.9f) << "\" width=\"" << f1(r * 0.3f)
              << "\" height=\"" << f1(r * 0.9f) << "\" fill=\"#7a4e24\"/>\n";
            s << "  <circle cx=\"" << f1(x) << "\" cy=\"" << f1(y - r * 1.6f) << "\" r=\"" << f1(r)
              << "\" fill=\"#558b2f\" stroke=\"#2f5a1a\" stroke-width=\"4\"/>\n";
            s << "  <circle cx=\"" << f1(x - r * 0.3f) << "\" cy=\"" << f1(y - r * 1.9f) << "\" r=\"" << f1(r * 0.5f)
              << "\" fill=\"#7cb342\" opacity=\"0.8\"/>\n";
        } else if (it.kind == "pine") {
            // A dark fir in two tiers, snow on each tier.
            s << "  <rect x=\"" << f1(x - r * 0.12f) << "\" y=\"" << f1(y - r * 0.6f) << "\" width=\"" << f1(r * 0.24f)
              << "\" height=\"" << f1(r * 0.6f) << "\" fill=\"#7a4e24\"/>\n";
            // The lower tier spans 0.5 r to 1.8 r above the foot. The upper starts at 1.3 r with
            // 0.76 of the width, so it overlaps the lower one's tip.
            for (float k : {0.0f, 0.8f}) {
                const float base = y - r * 0.5f - k * r, w = r * (1.0f - k * 0.3f);
                s << "  <path d=\"M" << f1(x - w) << " " << f1(base) << " L" << f1(x) << " " << f1(base - r * 1.3f) << " L"
                  << f1(x + w) << " " << f1(base) << " Z\" fill=\"#2f7a27\" stroke=\"#1f4f1a\" stroke-width=\"3\""
                  << " stroke-linejoin=\"round\"/>\n";
                // At 0.62 r up a tier's half width is about 0.52 w, so snow corners at 0.5 w stay
                // just inside its slopes.
                s << "  <path d=\"M" << f1(x - w * 0.5f) << " " << f1(base - r * 0.62f) << " L" << f1(x) << " "
                  << f1(base - r * 1.3f) << " L" << f1(x + w * 0.5f) << " " << f1(base - r * 0.62f) << " Q" << f1(x) << " "
                  << f1(base - r * 0.8f) << " " << f1(x - w * 0.5f) << " " << f1(base - r * 0.62f)
                  << " Z\" fill=\"#ffffff\" stroke=\"#b3c3cf\" stroke-width=\"2\" stroke-linejoin=\"round\"/>\n";
            }
        } else if (it.kind == "cactus") {
            // The height must agree with heightOf, or the clear space tested in planning no longer
            // fits the plant.
            const float w = r * 0.45f, h = r * 2.6f;
            s << "  <rect x=\"" << f1(x - w / 2) << "\" y=\"" << f1(y - h) << "\" width=\"" << f1(w) << "\" height=\"" << f1(h)
              << "\" rx=\"" << f1(w / 2) << "\" fill=\"#5bbd4e\" stroke=\"#2f7a27\" stroke-width=\"3\"/>\n";
            // The arm is the same path stroked twice, dark and 3 wider, then light, which leaves a
            // 1.5 outline on each side. Both paths must stay identical.
            s << "  <path d=\"M" << f1(x - w / 2) << " " << f1(y - h * 0.45f) << " h" << f1(-r * 0.4f) << " v"
              << f1(-h * 0.3f) << "\" fill=\"none\" stroke=\"#2f7a27\" stroke-width=\"" << f1(w * 0.6f + 3)
              << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
            s << "  <path d=\"M" << f1(x - w / 2) << " " << f1(y - h * 0.45f) << " h" << f1(-r * 0.4f) << " v"
              << f1(-h * 0.3f) << "\" fill=\"none\" stroke=\"#5bbd4e\" stroke-width=\"" << f1(w * 0.6f)
              << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
        } else if (it.kind == "dune") {
            // A quadratic curve rises only half as high as its control point here, so the dune
            // peaks at 0.25 r.
            s << "  <path d=\"M" << f1(x - r) << " " << f1(y) << " Q" << f1(x - r * 0.2f) << " " << f1(y - r * 0.5f) << " "
              << f1(x + r) << " " << f1(y) << " Z\" fill=\"" << pal.light << "\" opacity=\"0.7\"/>\n";
            s << "  <path d=\"M" << f1(x - r * 0.6f) << " " << f1(y - r * 0.12f) << " Q" << f1(x) << " " << f1(y - r * 0.4f)
              << " " << f1(x + r * 0.7f) << " " << f1(y - r * 0.05f) << "\" fill=\"none\" stroke=\"" << pal.dark
              << "\" stroke-width=\"2.5\" stroke-linecap=\"round\" opacity=\"0.6\"/>\n";
        } else if (it.kind == "drift") {
            // Two humps meet in a dip 0.35 r above the ground, and the closing line forms the flat
            // foot.
            s << "  <path d=\"M" << f1(x - r) << " " << f1(y) << " Q" << f1(x - r * 0.5f) << " " << f1(y - r * 0.6f) << " "
              << f1(x) << " " << f1(y - r * 0.35f) << " Q" << f1(x + r * 0.5f) << " " << f1(y - r * 0.7f) << " " << f1(x + r)
              << " " << f1(y) << " Z\" fill=\"#ffffff\" stroke=\"" << pal.dark << "\" stroke-width=\"2.5\""
              << " stroke-linejoin=\"round\"/>\n";
        } else if (it.kind == "ice") {
            s << "  <ellipse cx=\"" << f1(x) << "\" cy=\"" << f1(y) << "\" rx=\"" << f1(r) << "\" ry=\"" << f1(r / kSquash)
              << "\" fill=\"#bfe3f2\" stroke=\"#7fb3c9\" stroke-width=\"3\" opacity=\"0.9\"/>\n";
            s << "  <path d=\"M" << f1(x - r * 0.5f) << " " << f1(y - r * 0.15f) << " L" << f1(x + r * 0.1f) << " "
              << f1(y - r * 0.35f) << "\" stroke=\"#e4f5fb\" stroke-width=\"3\" stroke-linecap=\"round\"/>\n";
        } else if (it.kind == "bush") {
            const char* fill = plan.ground == "sand" ? "#a9a05a" : "#689f38";
            // Three overlapping circles, the middle one raised by 0.3 r. Comparing k with 0 is
            // exact because the list holds that very value.
            for (float k : {-0.6f, 0.0f, 0.6f}) {
                s << "  <circle cx=\"" << f1(x + k * r) << "\" cy=\"" << f1(y - r * 0.6f - (k == 0 ? r * 0.3f : 0))
                  << "\" r=\"" << f1(r * 0.6f) << "\" fill=\"" << fill << "\" stroke=\"#33691e\" stroke-width=\"3\"/>\n";
            }
        } else {
            // Draws rocks, and any kind not named above.
            s << "  <path d=\"M" << f1(x - r) << " " << f1(y) << " L" << f1(x - r * 0.6f) << " " << f1(y - r * 0.8f)
              << " L" << f1(x + r * 0.2f) << " " << f1(y - r) << " L" << f1(x + r) << " " << f1(y - r * 0.3f) << " L"
              << f1(x + r * 0.8f) << " " << f1(y) << " Z\" fill=\"#9aa3a8\" stroke=\"#5f676d\" stroke-width=\"3\""
              << " stroke-linejoin=\"round\"/>\n";
            s << "  <path d=\"M" << f1(x - r * 0.5f) << " " << f1(y - r * 0.7f) << " L" << f1(x + r * 0.1f) << " "
              << f1(y - r * 0.85f) << "\" stroke=\"#c3cace\" stroke-width=\"3\" stroke-linecap=\"round\"/>\n";
            // The cap reuses the stone's upper corners so that it sits flush, then curves back
            // beneath them; a change to the stone's outline must be repeated here.
            if (plan.ground == "snow") {
                // a cap of snow on the stone
                s << "  <path d=\"M" << f1(x - r * 0.6f) << " " << f1(y - r * 0.8f) << " L" << f1(x + r * 0.2f) << " "
                  << f1(y - r) << " L" << f1(x + r) << " " << f1(y - r * 0.3f) << " Q" << f1(x + r * 0.2f) << " "
                  << f1(y - r * 0.6f) << " " << f1(x - r * 0.6f) << " " << f1(y - r * 0.8f) << " Z\" fill=\"#ffffff\"/>\n";
            }
        }
    }
    s << "</svg>\n";
    return s.str();
}

}  // namespace content
