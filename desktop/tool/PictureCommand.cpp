// palisade-tool picture LEVEL [--hard] [--runs N] [--seed S] [--cell C] -o FILE.png|svg
//
// Draws a level as the game loads it: its background picture, its routes
// (every lane with arrows in the direction of travel, sky routes dashed in
// blue), tower places (closed ones grey), decorations, and what N runs of
// the greedy bot did there: a heat map of where creeps died and where they
// got through, how many runs built on each place, and the range of each
// tower standing at the end of the first run.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ArtPalette.h"
#include "Commands.h"
#include "LevelSurvey.h"
#include "Svg.h"
#include "data/LevelPaths.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/xmlLoader.h"

namespace {

// Prints the usage line to stderr and returns 2, so runPicture can end any bad command line with a
// single return. The same code stands for a level without a file, while 1 means the picture could
// not be written.
int pictureUsage() {
    std::fprintf(stderr, "usage: palisade-tool picture LEVEL [--hard] [--runs N] [--seed S] [--cell C] -o FILE.png|svg\n");
    return 2;
}

// The ramp of the death heat map, cold to hot: light gold to dark red.
const char* const kDeathRamp[] = {"#ffe48a", "#ffc93c", "#f07a6c", "#e0453a", "#8e2620"};
// The ramp of leaks: light to dark violet.
const char* const kLeakRamp[] = {"#b48be0", "#8e5bbd", "#553477"};

// Spreads the counts 1 to largest evenly over the N colours and rounds to the nearest. With five
// colours, largest 9 and count 4, t is 3/8 and 0.375 * 4 + 0.5 = 2, so the third colour is taken.
// The count must be at least 1, which drawHeat ensures by skipping empty cells.
template <size_t N>
const char* rampColour(const char* const (&ramp)[N], int count, int largest) {
    // With a largest count of 1 the divisor below would be zero. A grid whose fullest cell holds
    // one creep is drawn in the last, strongest colour.
    if (largest <= 1) return ramp[N - 1];
    const double t = double(count - 1) / double(largest - 1);
    return ramp[std::min(N - 1, size_t(t * double(N - 1) + 0.5))];
}

// Turns map coordinates into picture coordinates. The height must be set before at() is used, as
// drawPicture does from the survey's area. With a map 640 high, map y 0 lands at 730 and map y 640
// at 90, just under the title band.
struct MapFrame {
    double top = 90;  // the title band above the map
    double height = 0;
    // Map coordinates have y up; the picture's y goes down.
    Svg::Point at(const eng::Vec2& p) const { return {double(p.x), top + height - double(p.y)}; }
};

// Draws one rounded square for each cell that has a count. Colours are scaled to this grid's own
// largest cell, so equal shades in two pictures, or in deaths and leaks, do not mean equal counts.
// The kind only names the group's class; leak picks the ramp, the outline and whether numbers are
// printed.
void drawHeat(Svg& svg, const MapFrame& frame, const HeatGrid& grid, const char* kind, bool leak) {
    const int largest = grid.largest();
    svg.beginGroup("class=\"heat-" + std::string(kind) + "\"");
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column) {
            const int count = grid.at(column, row);
            if (count == 0) continue;
            // A rectangle starts at its upper left corner, and with y turned over that is the
            // cell's upper edge in map terms, hence row + 1. For cells of 64 on a map 640 high,
            // row 0 starts at 90 + 640 - 64 = 666 and reaches down to 730, the map's bottom edge.
            const Svg::Point corner = frame.at(eng::Vec2(float(column) * grid.cell, float(row + 1) * grid.cell));
            const char* colour = leak ? rampColour(kLeakRamp, count, largest) : rampColour(kDeathRamp, count, largest);
            svg.rect(corner.x + 2, corner.y + 2, grid.cell - 4, grid.cell - 4, 10,
                     "class=\"cell\" data-count=\"" + std::to_string(count) + "\" fill=\"" + colour +
                         "\" fill-opacity=\"0.72\" stroke=\"" + (leak ? "#553477" : "#8e2620") + "\" stroke-opacity=\"0.5\"");
            // Only leak cells print their number; a death cell's count can be read from its
            // data-count attribute. The extra 8 lowers the text's baseline so the digits sit about
            // the middle of the cell.
            if (leak)
                svg.text(
                    corner.x + grid.cell / 2, corner.y + grid.cell / 2 + 8, std::to_string(count),
                    std::string(art::kFont) + " font-size=\"22\" font-weight=\"bold\" fill=\"#fff6df\" text-anchor=\"middle\"");
        }
    svg.endGroup();
}

// Draws each route as up to three polylines, then its index in a disc at the start. The index is
// the one in data-route and counts from 0. Arrows follow the order of the lane's points, so that
// order must be the direction of travel.
void drawRoutes(Svg& svg, const MapFrame& frame, const std::vector<TripleRoute>& routes) {
    // The reference point 5,5 is the middle of the 10 by 10 box, so an arrow sits centred on its
    // route point, and orient auto turns it along the line. Marker size is in stroke widths: on a
    // lane 7 wide the arrow takes 35 units.
    svg.define(
        "<marker id=\"arrow-earth\" viewBox=\"0 0 10 10\" refX=\"5\" refY=\"5\" markerWidth=\"5\" markerHeight=\"5\" "
        "orient=\"auto\"><path d=\"M1,1 L9,5 L1,9 Z\" fill=\"#fff6df\" stroke=\"#8d6e45\" stroke-width=\"1\" "
        "stroke-linejoin=\"round\"/></marker>");
    svg.define(
        "<marker id=\"arrow-sky\" viewBox=\"0 0 10 10\" refX=\"5\" refY=\"5\" markerWidth=\"5\" markerHeight=\"5\" "
        "orient=\"auto\"><path d=\"M1,1 L9,5 L1,9 Z\" fill=\"#e4f5fb\" stroke=\"#23578c\" stroke-width=\"1\" "
        "stroke-linejoin=\"round\"/></marker>");
    for (size_t r = 0; r < routes.size(); ++r) {
        const TripleRoute& route = routes[r];
        const bool sky = route.layer == UnitLayer::sky;
        // The main lane comes last so that it is painted over the side lanes where they cross or
        // run close together.
        const struct {
            const Route* lane;
            const char* name;
        } lanes[] = {{&route.left, "left"}, {&route.right, "right"}, {&route.main, "main"}};
        for (const auto& lane : lanes) {
            std::vector<Svg::Point> points;
            for (const RoutePoint& p : *lane.lane) points.push_back(frame.at(p.position));
            // A lane with no points or a single one has no segment to draw, so it is left out.
            if (points.size() < 2) continue;
            const bool main = std::string(lane.name) == "main";
            const std::string width = main ? "7" : "3.5";
            std::string style = "class=\"lane\" data-route=\"" + std::to_string(r) + "\" data-lane=\"" + lane.name +
                                "\" data-layer=\"" + (sky ? "sky" : "earth") +
                                "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
            if (sky) {
                // Arrows go on the inner points and on the last one, but not on the first, where
                // the route's number is drawn. On sky routes the side lanes carry them too; on the
                // ground only the main lane does.
                style += " stroke=\"" + std::string(art::kBlue) + "\" stroke-width=\"" + width +
                         "\" stroke-dasharray=\"18 12\" marker-mid=\"url(#arrow-sky)\" marker-end=\"url(#arrow-sky)\"";
            } else {
                style += " stroke=\"" + std::string(main ? art::kParchmentLight : art::kRoadLine) + "\" stroke-width=\"" + width +
                         "\"";
                if (main) style += " marker-mid=\"url(#arrow-earth)\" marker-end=\"url(#arrow-earth)\"";
            }
            if (!main) style += " stroke-opacity=\"0.8\"";
            svg.polyline(points, style);
        }
        // The route's number at its start, where its creeps come in.
        if (!route.main.empty()) {
            const Svg::Point start = frame.at(route.main.front().position);
            // A route may start outside the map, so the disc of radius 24 is pulled back inside
            // the left, upper and lower edges. On a map 640 high, a start at map y 700 gives 30
            // and is moved to 120. std::clamp needs its lower bound not above the upper one, which
            // holds for maps at least 60 high.
            const double x = std::clamp(start.x, 30.0, 1e9),
                         y = std::clamp(start.y, frame.top + 30, frame.top + frame.height - 30);
            svg.circle(x, y, 24,
                       std::string("fill=\"") + (sky ? art::kBlue : art::kRoadLine) + "\" stroke=\"#fff6df\" stroke-width=\"4\"");
            svg.text(x, y + 9, std::to_string(r),
                     std::string(art::kFont) + " font-size=\"26\" font-weight=\"bold\" fill=\"#fff6df\" text-anchor=\"middle\"");
        }
    }
}

// Reads the decorations from the level's file, since the survey does not carry them. runPicture
// has checked by then that the level exists. Without a decorations element pugixml hands back an
// empty node, the loop does nothing and the group stays empty.
void drawDecorations(Svg& svg, const MapFrame& frame, int level) {
    pugi::xml_node root = xmlLoader::getDoc(levelFileToRead(level))->document_element();
    svg.beginGroup("class=\"decorations\"");
    for (pugi::xml_node d : root.child("decorations").children()) {
        // The children of a node can include text as well as elements, and only elements stand for
        // decorations.
        if (d.type() != pugi::node_element) continue;
        // A missing attribute reads as 0, so a decoration without x and y appears at the map's
        // lower left corner.
        const Svg::Point p = frame.at(eng::Vec2(d.attribute("x").as_float(), d.attribute("y").as_float()));
        svg.ellipse(p.x, p.y, 22, 14.7,
                    std::string("class=\"decoration\" fill=\"") + art::kGrass +
                        "\" fill-opacity=\"0.8\" stroke=\"#558b2f\" stroke-width=\"3\"");
        // The label is the element's own name, not one of its attributes.
        svg.text(p.x, p.y + 34, d.name(),
                 std::string(art::kFont) +
                     " font-size=\"18\" fill=\"#fff6df\" stroke=\"#3b2a1f\" "
                     "stroke-width=\"3\" paint-order=\"stroke\" text-anchor=\"middle\"");
    }
    svg.endGroup();
}

// Shows the first run only, unlike the heat maps and build counts, which cover all runs. A radius
// of 150 gives an ellipse reaching 150 to each side and 100 up and down.
void drawRanges(Svg& svg, const MapFrame& frame, const std::vector<SurveyTower>& towers) {
    svg.beginGroup("class=\"ranges\"");
    for (const SurveyTower& t : towers) {
        const Svg::Point p = frame.at(t.position);
        // A range on the ground is an ellipse two thirds as high as wide.
        svg.ellipse(p.x, p.y, t.radius, t.radius / 1.5,
                    std::string("class=\"range\" data-tower=\"") + t.family + std::to_string(t.level) + "\" fill=\"" +
                        art::kGold + "\" fill-opacity=\"0.10\" stroke=\"" + art::kGold +
                        "\" stroke-width=\"3\" stroke-dasharray=\"10 8\"");
    }
    svg.endGroup();
}

// Draws every place with its disc, build count, label and first wave. Three tables of the survey
// are joined to the place by its name: buildRuns, firstBuildWave and the towers of the first run.
// A place absent from a table is normal and means no build, or no tower left standing.
void drawPlaces(Svg& svg, const MapFrame& frame, const LevelSurvey& survey, int runs) {
    std::map<std::string, const SurveyTower*> towers;
    // The map keeps pointers into survey.towers, which stay valid because the survey is constant
    // and outlives this call. If two towers had the same place name, the later one would be shown.
    for (const SurveyTower& t : survey.towers) towers[t.place] = &t;
    for (const TowerPlaceDef& place : survey.places) {
        const Svg::Point p = frame.at(place.position);
        const auto built = survey.buildRuns.find(place.name);
        const int count = built == survey.buildRuns.end() ? 0 : built->second;
        svg.beginGroup("class=\"place\" data-name=\"" + Svg::escape(place.name) + "\" data-open=\"" +
                       (place.readyToBuild ? "yes" : "no") + "\" data-builds=\"" + std::to_string(count) + "\"");
        svg.ellipse(p.x + 5, p.y + 5, 46, 30.7, "fill=\"#000000\" fill-opacity=\"0.25\"");
        // This is the state as the level opens, so a place drawn as closed can still have a build
        // count above 0.
        if (place.readyToBuild)
            svg.ellipse(p.x, p.y, 46, 30.7,
                        Svg::paint(art::kWood, art::kWoodLine, 4));
        else
            svg.ellipse(p.x, p.y, 46, 30.7,
                        std::string("fill=\"") + art::kStone + "\" stroke=\"" + art::kStoneLine +
                            "\" stroke-width=\"4\" stroke-dasharray=\"8 6\"");
        // The number of runs that built here, on a badge as bright as it is common.
        const double share = runs > 0 ? double(count) / double(runs) : 0;
        // The order of the tests matters, since each share is caught by the first limit it meets.
        // Of 20 runs, 15 or more give gold, 5 to 14 light gold, 1 to 4 parchment, and none grey.
        const char* badge = count == 0      ? "#c4c4c4"
                            : share >= 0.75 ? art::kGold
                            : share >= 0.25 ? "#ffe48a"
                                            : art::kParchmentLight;
        svg.circle(
            p.x, p.y - 4, 22,
            Svg::paint(badge, (count ? art::kGoldLine : "#666666"), 3));
        svg.text(p.x, p.y + 5, std::to_string(count),
                 std::string(art::kFont) + " font-size=\"24\" font-weight=\"bold\" fill=\"" + art::kText +
                     "\" text-anchor=\"middle\"");
        std::string label = place.name;
        // A tower standing at the end of the first run takes precedence over the closed mark, so a
        // closed place that was built on shows the tower's family and level instead.
        if (const auto t = towers.find(place.name); t != towers.end())
            label += " " + t->second->family + " " + std::to_string(t->second->level);
        else if (!place.readyToBuild)
            label += " (closed)";
        svg.text(p.x, p.y + 52, label,
                 std::string(art::kFont) + " font-size=\"18\" font-weight=\"bold\" fill=\"#fff6df\" stroke=\"" + art::kText +
                     "\" stroke-width=\"4\" paint-order=\"stroke\" text-anchor=\"middle\"");
        // How early the bot took the place: the wave of its first build.
        if (const auto w = survey.firstBuildWave.find(place.name); w != survey.firstBuildWave.end()) {
            char when[48];
            std::snprintf(when, sizeof when, "built by wave %.1f", w->second);
            svg.text(p.x, p.y + 74, when,
                     std::string(art::kFont) + " font-size=\"16\" fill=\"#fff6df\" stroke=\"" + art::kText +
                         "\" stroke-width=\"4\" paint-order=\"stroke\" text-anchor=\"middle\"");
        }
        svg.endGroup();
    }
}

// Lays the key out from top to bottom with y as a running text baseline, so a changed step moves
// everything below it. The panel's height is fixed at 720 and the last entry sits 602 below its
// top; new entries have to fit in what is left.
void drawLegend(Svg& svg, double x, double top, const LevelSurvey& survey, int runs) {
    const double w = 380;
    svg.rect(x, top, w, 720, 24,
             Svg::paint(art::kParchment, art::kParchmentLine, 4));
    const std::string heading = std::string(art::kFont) + " font-size=\"24\" font-weight=\"bold\" fill=\"" + art::kText + "\"";
    const std::string body = std::string(art::kFont) + " font-size=\"19\" fill=\"" + art::kText + "\"";
    double y = top + 44;
    svg.text(x + 24, y, "Creeps killed per cell", heading);
    y += 16;
    const int deaths = survey.deaths.largest();
    for (size_t i = 0; i < std::size(kDeathRamp); ++i)
        svg.rect(x + 24 + double(i) * 64, y, 58, 30, 8,
                 std::string("fill=\"") + kDeathRamp[i] + "\" stroke=\"#8e2620\" stroke-opacity=\"0.5\"");
    y += 54;
    svg.text(x + 24, y, "1", body);
    // The label ends flush with the last swatch: 24 + 5 * 64 - 6 = 338, the same as 24 + 4 * 64 +
    // 58. The 5 here and the 3 for leaks are the ramps' lengths and must change with them. With no
    // deaths the scale reads 1 to 1 rather than 1 to 0.
    svg.text(x + 24 + 5 * 64 - 6, y, std::to_string(std::max(1, deaths)), body + " text-anchor=\"end\"");
    y += 44;
    svg.text(x + 24, y, "Creeps through per cell", heading);
    y += 16;
    for (size_t i = 0; i < std::size(kLeakRamp); ++i)
        svg.rect(x + 24 + double(i) * 64, y, 58, 30, 8,
                 std::string("fill=\"") + kLeakRamp[i] + "\" stroke=\"#553477\" stroke-opacity=\"0.5\"");
    y += 54;
    svg.text(x + 24, y, "1", body);
    svg.text(x + 24 + 3 * 64 - 6, y, std::to_string(std::max(1, survey.leaks.largest())), body + " text-anchor=\"end\"");
    y += 48;
    svg.text(x + 24, y, "Map", heading);
    y += 34;
    svg.line(x + 24, y - 7, x + 94, y - 7,
             std::string("stroke=\"") + art::kParchmentLight + "\" stroke-width=\"7\" stroke-linecap=\"round\"");
    // A thin darker line along the middle keeps the light sample visible on the light panel.
    svg.line(x + 24, y - 7, x + 94, y - 7,
             std::string("stroke=\"") + art::kRoadLine + "\" stroke-width=\"1.5\" stroke-linecap=\"round\"");
    svg.text(x + 110, y, "ground route, middle lane", body);
    y += 34;
    svg.line(x + 24, y - 7, x + 94, y - 7,
             std::string("stroke=\"") + art::kRoadLine + "\" stroke-width=\"4\" stroke-linecap=\"round\"");
    svg.text(x + 110, y, "ground route, side lanes", body);
    y += 34;
    svg.line(x + 24, y - 7, x + 94, y - 7,
             std::string("stroke=\"") + art::kBlue + "\" stroke-width=\"6\" stroke-dasharray=\"18 12\"");
    svg.text(x + 110, y, "sky route", body);
    y += 40;
    svg.ellipse(x + 59, y - 8, 30, 20,
                Svg::paint(art::kWood, art::kWoodLine, 3));
    svg.text(x + 110, y, "tower place", body);
    y += 46;
    svg.ellipse(x + 59, y - 8, 30, 20,
                std::string("fill=\"") + art::kStone + "\" stroke=\"" + art::kStoneLine +
                    "\" stroke-width=\"3\" stroke-dasharray=\"6 5\"");
    svg.text(x + 110, y, "closed place (dig first)", body);
    y += 46;
    svg.circle(x + 59, y - 8, 18,
               Svg::paint(art::kGold, art::kGoldLine, 3));
    svg.text(
        x + 59, y, "n",
        std::string(art::kFont) + " font-size=\"20\" font-weight=\"bold\" fill=\"" + art::kText + "\" text-anchor=\"middle\"");
    svg.text(x + 110, y - 10, "runs of " + std::to_string(runs) + " that built", body);
    svg.text(x + 110, y + 14, "(below: first build's wave)", body);
    y += 46;
    svg.ellipse(x + 59, y - 8, 34, 22.7,
                std::string("fill=\"") + art::kGold + "\" fill-opacity=\"0.15\" stroke=\"" + art::kGoldLine +
                    "\" stroke-width=\"3\" stroke-dasharray=\"8 6\"");
    svg.text(x + 110, y, "range, end of first run", body);
    y += 46;
    svg.ellipse(x + 59, y - 8, 18, 12, std::string("fill=\"") + art::kGrass + "\" stroke=\"#558b2f\" stroke-width=\"3\"");
    svg.text(x + 110, y, "decoration", body);
}

// Builds the whole picture: title band, map, and legend to the right. Later shapes cover earlier
// ones, so the order of the calls is the order of the layers.
Svg drawPicture(const LevelSurvey& survey, int runs) {
    MapFrame frame;
    frame.height = survey.area.height;
    const double legendWidth = 420;
    // The extra 420 holds the legend's panel of 380 with a margin of 20 on each side.
    Svg svg(double(survey.area.width) + legendWidth, frame.top + frame.height);
    svg.rect(0, 0, svg.width(), svg.height(), 0, Svg::paint(art::kParchmentLight));
    if (!survey.background.empty()) {
        // The picture's bytes are put into the SVG itself, so the result does not depend on the
        // data tree once written.
        const std::string bytes = eng::FileUtils::getInstance().getDataFromFile(survey.background);
        svg.image(0, frame.top, survey.area.width, survey.area.height, Svg::dataUri(bytes, "image/jpeg"));
    } else {
        svg.rect(0, frame.top, survey.area.width, survey.area.height, 0, Svg::paint(art::kGrass));
    }
    // Deaths lie under the routes so that lanes and arrows stay readable, leaks above them so that
    // their numbers do. Places come last of the map layers, which keeps their counts and labels
    // clear of the range ellipses.
    drawHeat(svg, frame, survey.deaths, "deaths", false);
    drawRoutes(svg, frame, survey.routes);
    drawHeat(svg, frame, survey.leaks, "leaks", true);
    drawDecorations(svg, frame, survey.level);
    drawRanges(svg, frame, survey.towers);
    drawPlaces(svg, frame, survey, runs);

    const bool hard = survey.mode == kGameModeHard;
    // Levels count from 0 inside the program and from 1 in the title: index 0 reads as Level 1.
    svg.text(24, 58,
             "Level " + std::to_string(survey.level + 1) + " (index " + std::to_string(survey.level) + "), " +
                 (hard ? "hard" : "normal"),
             std::string(art::kFont) + " font-size=\"40\" font-weight=\"bold\" fill=\"" + art::kText + "\"");
    char summary[200];
    std::snprintf(summary, sizeof summary, "%d runs of the greedy bot: won %d, mean lives left %.1f, %d killed, %d through", runs,
                  survey.won(), survey.meanLives(), survey.deaths.total(), survey.leaks.total());
    svg.text(svg.width() - 24, 56, summary,
             std::string(art::kFont) + " font-size=\"26\" fill=\"" + art::kText + "\" text-anchor=\"end\"");
    drawLegend(svg, double(survey.area.width) + 20, frame.top + 20, survey, runs);
    return svg;
}

}  // namespace

// Reads the arguments, runs the survey, then draws and saves. The level has to come first; the
// options may follow in any order, and a repeated one takes its last value.
int runPicture(const ToolArgs& args) {
    if (args.empty()) return pictureUsage();
    long level = 0, runs = 20, seed = 1, cell = 64;
    if (!parseWholeNumber(args[0], level)) return pictureUsage();
    // The map flag keeps its default of true. Without it the survey would hold only results and
    // wave figures, and there would be no map to draw.
    SurveyOptions options;
    std::string out;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the current option and moves i onto it, so the loop does not
        // read it again as an option. Null means the option was the last argument.
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (a == "--hard") {
            options.mode = kGameModeHard;
        } else if (a == "-o") {
            const std::string* v = value();
            if (!v) return pictureUsage();
            out = *v;
        } else if (a == "--runs" || a == "--seed" || a == "--cell") {
            const std::string* v = value();
            long n = 0;
            // One check serves all three options, so 0 and negative numbers are refused for runs,
            // seed and cell alike.
            if (!v || !parseWholeNumber(*v, n) || n < 1) return pictureUsage();
            (a == "--runs" ? runs : a == "--seed" ? seed : cell) = n;
        } else {
            return pictureUsage();
        }
    }
    if (out.empty()) return pictureUsage();
    std::string error;
    // Checked before the survey so that a wrong level number ends in a short message instead of a
    // run on a level that cannot be loaded.
    if (!levelExists(int(level), error)) {
        std::fprintf(stderr, "palisade-tool picture: %s\n", error.c_str());
        return 2;
    }
    options.level = int(level);
    options.runs = int(runs);
    options.seed = uint32_t(seed);
    options.cell = float(cell);
    LevelSurvey survey;
    {
        // Units without pictures in a headless run would fill the output
        // with the sprite loader's complaints.
        eng::LogSink old = eng::setLogSink([](std::string_view) {});
        // The old sink is put back straight after the survey, so messages logged while drawing and
        // saving are shown again.
        survey = surveyLevel(options);
        eng::setLogSink(old);
    }
    if (!saveSvgOrPng(drawPicture(survey, int(runs)), out, error)) {
        std::fprintf(stderr, "palisade-tool picture: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: level %ld %s, %ld runs, %d killed, %d through\n", out.c_str(), level,
                options.mode == kGameModeHard ? "hard" : "normal", runs, survey.deaths.total(), survey.leaks.total());
    return 0;
}
