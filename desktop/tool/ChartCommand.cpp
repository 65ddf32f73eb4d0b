// palisade-tool chart [--runs N] [--seed S] -o FILE.png|svg
//
// The campaign's balance at a glance, from N runs of the greedy bot per
// level and mode (seeds S, S + 1, ..., as `sim --runs` plays them): normal
// and hard win rates against their goals, the spread of stars and the mean
// lives left, the levels that miss a goal marked and named, and per level
// a wave chart: the creeps and their total health per wave against the
// damage per second of the towers the bot stood by then.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ArtPalette.h"
#include "Commands.h"
#include "LevelSurvey.h"
#include "Svg.h"
#include "data/LevelParams.h"
#include "engine/Log.h"

namespace {

// Returns the exit code, so that a caller can print the usage and leave in one statement.
int chartUsage() {
    std::fprintf(stderr, "usage: palisade-tool chart [--runs N] [--seed S] -o FILE.png|svg\n");
    return 2;
}

// The goals of the campaign's balance.
constexpr double kNormalGoal = 0.95;                 // normal: at least this share won
// The bounds themselves meet the goal: of 20 runs, 6 and 14 wins are both fine, 5 and 15 are not.
// The percentages also stand as plain text in judge(), in the chart's labels and in the goals
// note, so a new value has to be written there too.
constexpr double kHardLow = 0.30, kHardHigh = 0.70;  // hard: a share won within these
constexpr double kRisingSlack = 0.10;                // hard may win at most this much more than the level before

// Stars 0 to 3: grey, light gold, gold, dark gold.
const char* const kStarColours[] = {"#c4c4c4", "#ffe48a", "#ffc93c", "#b77b00"};

// Builds the attributes of a text element, with `more` added after one space. font(22, art::kInk)
// gives the font family followed by font-size="22" fill="#3b2a1f".
std::string font(int size, const char* colour, const std::string& more = "") {
    return std::string(art::kFont) + " font-size=\"" + std::to_string(size) + "\" fill=\"" + colour + "\"" +
           (more.empty() ? "" : " " + more);
}

// One campaign level with its two surveys. level is the index from the level table, counted from
// 0: the picture shows it plus one, while the data-level attributes and the lines on stdout carry
// it as it is. missed stays empty until judge() has run.
struct LevelRow {
    int level = 0;
    LevelSurvey normal, hard;
    std::vector<std::string> missed;
};

// A survey without results counts as 0, which avoids dividing by zero and makes the level miss its
// lower goals.
double share(const LevelSurvey& s) { return s.results.empty() ? 0 : double(s.won()) / double(s.results.size()); }

int starCount(const LevelSurvey& s, int stars) {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const SimResult& r : s.results) n += r.stars == stars;
    return n;
}

// Rounded for reading only, 2 wins of 3 giving "67 %"; judge() compares the unrounded shares.
std::string percent(double v) { return std::to_string(int(std::lround(v * 100))) + " %"; }

// Adds a line to missed for every goal a level misses. It needs the complete list, in campaign
// order, because a level is also measured against the row before it, and it adds to missed without
// clearing it, so it is to be run once.
void judge(std::vector<LevelRow>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        LevelRow& row = rows[i];
        const double n = share(row.normal), h = share(row.hard);
        if (n < kNormalGoal) row.missed.push_back("normal won " + percent(n) + ", below 95 %");
        if (h < kHardLow) row.missed.push_back("hard won " + percent(h) + ", below 30 %");
        if (h > kHardHigh) row.missed.push_back("hard won " + percent(h) + ", above 70 %");
        // The 1e-9 absorbs rounding: in doubles 0.7 + 0.1 comes out just below 0.8, so 14 wins of
        // 20 followed by 16 would otherwise count as more than ten points. The first row has
        // nothing to be compared with.
        if (i > 0 && h > share(rows[i - 1].hard) + kRisingSlack + 1e-9)
            row.missed.push_back("easier than level " + std::to_string(rows[i - 1].level + 1) + " in hard (" +
                                 percent(share(rows[i - 1].hard)) + " there)");
    }
}

// y is the top edge and grows downwards, as in SVG, so a larger value is drawn at a smaller y.
// Axis labels and legends lie outside this area, and the caller has to leave room for them.
struct Plot {
    double x, y, w, h;  // the plotting area
};

// SVG paints in the order of writing, so the shadow, set off by 6, comes first and the panel
// covers all but its edge.
void panel(Svg& svg, double x, double y, double w, double h, const std::string& title) {
    svg.rect(x + 6, y + 6, w, h, 24, "fill=\"#000000\" fill-opacity=\"0.12\"");
    svg.rect(x, y, w, h, 24, Svg::paint(art::kPanel, art::kPanelLine, 4));
    svg.text(x + 28, y + 44, title, font(28, art::kInk, "font-weight=\"bold\""));
}

void drawWinRates(Svg& svg, const Plot& p, const std::vector<LevelRow>& rows) {
    // Turns a share into a height: 0 lies on the bottom edge and 1 on the top. In an area 320
    // high, 0.95 is 16 below the top.
    auto yAt = [&](double v) { return p.y + p.h * (1 - v); };
    // The width is split evenly among the levels, and xAt() gives the middle of a level's slot.
    // The test for no rows avoids a division by zero.
    const double step = rows.empty() ? p.w : p.w / double(rows.size());
    auto xAt = [&](size_t i) { return p.x + step * (double(i) + 0.5); };
    // The goals: the hard band and the normal line.
    svg.rect(p.x, yAt(kHardHigh), p.w, yAt(kHardLow) - yAt(kHardHigh), 0,
             std::string("fill=\"") + art::kHard + "\" fill-opacity=\"0.13\"");
    // The label is centred on the band, at 50 %; the 7 added to y lowers the baseline so that the
    // letters sit around that height.
    svg.text(p.x + p.w + 16, yAt((kHardLow + kHardHigh) / 2) + 7, "hard goal 30-70 %", font(19, art::kHardLine));
    svg.line(p.x, yAt(kNormalGoal), p.x + p.w, yAt(kNormalGoal),
             std::string("stroke=\"") + art::kNormalLine + "\" stroke-width=\"3\" stroke-dasharray=\"12 8\"");
    svg.text(p.x + p.w + 16, yAt(kNormalGoal) + 7, "normal goal 95 %", font(19, art::kNormalLine));
    for (int t = 0; t <= 100; t += 25) {
        svg.line(p.x, yAt(t / 100.0), p.x + p.w, yAt(t / 100.0),
                 "stroke=\"#a9875a\" stroke-opacity=\"0.35\" stroke-width=\"1.5\"");
        svg.text(p.x - 12, yAt(t / 100.0) + 7, std::to_string(t) + " %", font(18, art::kInk, "text-anchor=\"end\""));
    }
    svg.text(p.x - 78, p.y + p.h / 2, "won",
             font(20, art::kInk,
                  "text-anchor=\"middle\" transform=\"rotate(-90 " + Svg::num(p.x - 78) + " " + Svg::num(p.y + p.h / 2) + ")\""));
    // Hard is drawn second and so lies on top where the two curves meet.
    for (const bool hard : {false, true}) {
        std::vector<Svg::Point> line;
        for (size_t i = 0; i < rows.size(); ++i) line.push_back({xAt(i), yAt(share(hard ? rows[i].hard : rows[i].normal))});
        svg.polyline(line, std::string("stroke=\"") + (hard ? art::kHard : art::kNormal) +
                               "\" stroke-width=\"5\" stroke-linejoin=\"round\" stroke-linecap=\"round\"");
        // The points follow the line so that they cover it.
        for (const Svg::Point& q : line)
            svg.circle(q.x, q.y, 9,
                       std::string("fill=\"") + (hard ? art::kHard : art::kNormal) + "\" stroke=\"" +
                           (hard ? art::kHardLine : art::kNormalLine) + "\" stroke-width=\"3\"");
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool miss = !rows[i].missed.empty();
        svg.text(xAt(i), p.y + p.h + 32, std::to_string(rows[i].level + 1),
                 font(22, art::kInk, "font-weight=\"bold\" text-anchor=\"middle\""));
        // One mark per level, however many goals it misses in either mode; the panel below the
        // charts lists them one by one.
        if (miss) {
            svg.circle(xAt(i), p.y + p.h + 62, 15,
                       Svg::paint(art::kHard, art::kHardLine, 3));
            svg.text(xAt(i), p.y + p.h + 70, "!", font(22, art::kPage, "font-weight=\"bold\" text-anchor=\"middle\""));
        }
    }
    svg.text(p.x + p.w / 2, p.y + p.h + 104, "level", font(20, art::kInk, "text-anchor=\"middle\""));
    // Legend.
    const double lx = p.x + 20, ly = p.y - 20;
    svg.circle(lx, ly - 7, 9,
               Svg::paint(art::kNormal, art::kNormalLine, 3));
    svg.text(lx + 18, ly, "normal", font(20, art::kInk));
    svg.circle(lx + 130, ly - 7, 9,
               Svg::paint(art::kHard, art::kHardLine, 3));
    svg.text(lx + 148, ly, "hard", font(20, art::kInk));
    svg.circle(lx + 250, ly - 7, 13,
               Svg::paint(art::kHard, art::kHardLine, 3));
    svg.text(lx + 250, ly, "!", font(18, art::kPage, "font-weight=\"bold\" text-anchor=\"middle\""));
    svg.text(lx + 272, ly, "misses a goal (listed below)", font(20, art::kInk));
}

// Draws a stacked bar per level and mode, split by stars and scaled so that the full height stands
// for `runs`. With 20 runs in an area 280 high, each run adds 14.
void drawStars(Svg& svg, const Plot& p, const std::vector<LevelRow>& rows, int runs) {
    const double step = rows.empty() ? p.w : p.w / double(rows.size());
    auto yAt = [&](double count) { return p.y + p.h * (1 - count / double(std::max(1, runs))); };
    svg.text(p.x - 12, p.y + 7, std::to_string(runs), font(18, art::kInk, "text-anchor=\"end\""));
    svg.text(p.x - 12, p.y + p.h + 7, "0", font(18, art::kInk, "text-anchor=\"end\""));
    svg.text(p.x - 60, p.y + p.h / 2, "runs",
             font(20, art::kInk,
                  "text-anchor=\"middle\" transform=\"rotate(-90 " + Svg::num(p.x - 60) + " " + Svg::num(p.y + p.h / 2) + ")\""));
    for (size_t i = 0; i < rows.size(); ++i) {
        const LevelRow& row = rows[i];
        // The bar takes about a third of the slot and at most 40: with 15 levels across 1440 the
        // step is 96 and the bar 30.72, with 10 levels the limit applies.
        const double bar = std::min(40.0, step * 0.32);
        for (const bool hard : {false, true}) {
            const LevelSurvey& s = hard ? row.hard : row.normal;
            // The two bars stand 4 to either side of the slot's middle, normal ending left of it
            // and hard starting right of it.
            const double x = p.x + step * double(i) + step / 2 + (hard ? 4 : -4 - bar);
            // How many runs are already stacked; the next piece starts on top of them, with 0
            // stars at the bottom and 3 at the top.
            double below = 0;
            for (int stars = 0; stars <= 3; ++stars) {
                const int n = starCount(s, stars);
                // An empty piece would still show its outline as a line across the bar.
                if (n == 0) continue;
                svg.rect(x, yAt(below + n), bar, yAt(below) - yAt(below + n), 0,
                         std::string("fill=\"") + kStarColours[stars] + "\" stroke=\"" +
                             (hard ? art::kHardLine : art::kNormalLine) + "\" stroke-width=\"2\"");
                below += n;
            }
            char lives[32];
            std::snprintf(lives, sizeof lives, "%.1f", s.meanLives());
            // The normal figure is set 22 higher than the hard one, so that the two do not run
            // into each other over narrow bars.
            svg.text(x + bar / 2, p.y - 10 - (hard ? 0 : 22), lives,
                     font(16, hard ? art::kHardLine : art::kNormalLine, "text-anchor=\"middle\""));
        }
        svg.text(p.x + step * (double(i) + 0.5), p.y + p.h + 30, std::to_string(row.level + 1),
                 font(22, art::kInk, "font-weight=\"bold\" text-anchor=\"middle\""));
    }
    // Legend.
    double lx = p.x + p.w + 30;
    double ly = p.y + 10;
    svg.text(lx, ly, "stars", font(20, art::kInk, "font-weight=\"bold\""));
    // Listed from 3 down to 0, the order of the pieces in a bar seen from the top.
    for (int stars = 3; stars >= 0; --stars) {
        ly += 32;
        svg.rect(lx, ly - 18, 26, 22, 6,
                 std::string("fill=\"") + kStarColours[stars] + "\" stroke=\"#7a4e24\" stroke-width=\"2\"");
        svg.text(lx + 36, ly, std::to_string(stars), font(20, art::kInk));
    }
    ly += 46;
    svg.text(lx, ly, "left bar: normal", font(18, art::kNormalLine));
    svg.text(lx, ly + 26, "right bar: hard", font(18, art::kHardLine));
    svg.text(lx, ly + 60, "above the bars:", font(18, art::kInk));
    svg.text(lx, ly + 84, "mean lives left", font(18, art::kInk));
}

// Draws the creeps' health as bars and the towers' damage per second as a line, for the normal
// mode only. Each has its own scale, set by the largest value in this level, so heights cannot be
// compared between the two or from one level's chart to the next.
void drawWaveChart(Svg& svg, double x, double y, double w, double h, const LevelRow& row) {
    svg.beginGroup("class=\"wave-chart\" data-level=\"" + std::to_string(row.level) + "\"");
    panel(svg, x, y, w, h, "Level " + std::to_string(row.level + 1) + ": waves (normal)");
    const Plot p{x + 90, y + 70, w - 180, h - 130};
    const auto& waves = row.normal.waves;
    // Starting at 1 keeps the divisions below valid when a level has no waves or only zeros.
    double health = 1, dps = 1;
    for (const SurveyWave& wave : waves) {
        health = std::max(health, wave.health);
        dps = std::max(dps, wave.damagePerSecond);
    }
    const double step = waves.empty() ? p.w : p.w / double(waves.size());
    svg.line(p.x, p.y + p.h, p.x + p.w, p.y + p.h, std::string("stroke=\"") + art::kPanelLine + "\" stroke-width=\"2\"");
    for (size_t i = 0; i < waves.size(); ++i) {
        // The wave with the most health fills the full height; one with half of that reaches
        // halfway.
        const double bh = p.h * waves[i].health / health;
        const double bx = p.x + step * double(i) + step * 0.15;
        svg.rect(bx, p.y + p.h - bh, step * 0.7, bh, std::min(6.0, step * 0.2),
                 "class=\"wave-bar\" data-wave=\"" + std::to_string(waves[i].wave) + "\" data-creeps=\"" +
                     Svg::num(waves[i].creeps) + "\" fill=\"" + art::kViolet +
                     "\" fill-opacity=\"0.75\" stroke=\"#553477\" stroke-width=\"1.5\"");
        // Narrower slots have no room for the number. The area is about 407 wide in the chart's
        // layout, so the creep counts appear for up to 18 waves.
        if (step >= 22)
            svg.text(bx + step * 0.35, p.y + p.h - bh - 6, std::to_string(int(std::lround(waves[i].creeps))),
                     font(14, art::kInk, "text-anchor=\"middle\""));
        // With more than 12 waves only the first and every fifth are labelled: of 20 waves, those
        // in places 1, 5, 10, 15 and 20.
        if (waves.size() <= 12 || (i + 1) % 5 == 0 || i == 0)
            svg.text(p.x + step * (double(i) + 0.5), p.y + p.h + 22, std::to_string(waves[i].wave),
                     font(15, art::kInk, "text-anchor=\"middle\""));
    }
    // The line goes over the bars, with each point in the middle of its wave's slot.
    std::vector<Svg::Point> line;
    for (size_t i = 0; i < waves.size(); ++i)
        line.push_back({p.x + step * (double(i) + 0.5), p.y + p.h * (1 - waves[i].damagePerSecond / dps)});
    svg.polyline(
        line, std::string("stroke=\"") + art::kBlue + "\" stroke-width=\"4\" stroke-linejoin=\"round\" stroke-linecap=\"round\"");
    for (const Svg::Point& q : line)
        svg.circle(q.x, q.y, 4.5, std::string("fill=\"") + art::kBlue + "\" stroke=\"" + art::kBlueLine + "\"");
    // Axes: health on the left, damage per second on the right.
    auto shortNumber = [](double v) {
        char buf[32];
        // Keeps the axis labels short: 12345 becomes "12k", 1234 becomes "1.2k" and 950 stays
        // "950".
        if (v >= 10000)
            std::snprintf(buf, sizeof buf, "%.0fk", v / 1000);
        else if (v >= 1000)
            std::snprintf(buf, sizeof buf, "%.1fk", v / 1000);
        else
            std::snprintf(buf, sizeof buf, "%.0f", v);
        return std::string(buf);
    };
    // The top label is the scale's maximum, in the colour of the bars; the right axis does the
    // same in the colour of the line.
    svg.text(p.x - 8, p.y + 6, shortNumber(health), font(15, "#553477", "text-anchor=\"end\""));
    svg.text(p.x - 8, p.y + p.h, "0", font(15, "#553477", "text-anchor=\"end\""));
    svg.text(p.x + p.w + 8, p.y + 6, shortNumber(dps), font(15, art::kBlueLine));
    svg.text(p.x + p.w + 8, p.y + p.h, "0", font(15, art::kBlueLine));
    svg.text(p.x - 52, p.y + p.h / 2, "health",
             font(16, "#553477",
                  "text-anchor=\"middle\" transform=\"rotate(-90 " + Svg::num(p.x - 52) + " " + Svg::num(p.y + p.h / 2) + ")\""));
    svg.text(
        p.x + p.w + 56, p.y + p.h / 2, "damage/s",
        font(16, art::kBlueLine,
             "text-anchor=\"middle\" transform=\"rotate(90 " + Svg::num(p.x + p.w + 56) + " " + Svg::num(p.y + p.h / 2) + ")\""));
    svg.text(p.x + p.w / 2, p.y + p.h + 44, "wave", font(16, art::kInk, "text-anchor=\"middle\""));
    svg.endGroup();
}

// Lays the panels out from top to bottom, with y as the running top edge. The sum in `height` has
// to follow the steps y takes below: a panel made taller needs its height, its step and the sum
// changed together, or the last wave charts are cut off. The rows must have been judged already.
Svg drawChart(const std::vector<LevelRow>& rows, int runs) {
    const double width = 1920;
    const int columns = 3;
    // Takes off the outer margins and the two gaps: (1920 - 80 - 80) / 3 is about 586.7 for each
    // chart.
    const double waveW = (width - 80 - 40 * (columns - 1)) / columns, waveH = 330;
    // Rounds up, so a last row that is not full still gets its space: 15 levels need 5 rows, 16
    // need 6.
    const int waveRows = int((rows.size() + columns - 1) / columns);
    int missedLines = 0;
    for (const LevelRow& row : rows) missedLines += int(row.missed.size());
    // The panel grows by 30 for each line and keeps room for at least one, which the message for a
    // campaign without misses takes: 4 misses make it 210 high.
    const double missedH = 90 + 30 * std::max(1, missedLines);
    const double height = 110 + 560 + 40 + 470 + 40 + missedH + 70 + (waveH + 40) * waveRows + 20;
    Svg svg(width, height);
    svg.rect(0, 0, width, height, 0, Svg::paint(art::kPage));
    svg.text(40, 64, "Campaign balance", font(44, art::kInk, "font-weight=\"bold\""));
    svg.text(width - 40, 62, std::to_string(runs) + " runs of the greedy bot per level and mode",
             font(24, art::kInk, "text-anchor=\"end\""));

    double y = 100;
    panel(svg, 40, y, width - 80, 560, "Win rate per level");
    drawWinRates(svg, {160, y + 110, width - 440, 320}, rows);
    y += 600;
    panel(svg, 40, y, width - 80, 470, "Stars and lives left per level");
    drawStars(svg, {160, y + 110, width - 480, 280}, rows, runs);
    y += 510;
    panel(svg, 40, y, width - 80, missedH, "Goals missed");
    double ly = y + 88;
    if (missedLines == 0) svg.text(72, ly, "every level meets its goals", font(22, art::kNormalLine));
    for (const LevelRow& row : rows)
        for (const std::string& m : row.missed) {
            svg.text(72, ly, "level " + std::to_string(row.level + 1) + ": " + m, font(22, art::kHardLine));
            ly += 30;
        }
    svg.text(width - 72, y + 88, "goals: normal wins at least 95 %, hard wins 30-70 %,",
             font(19, art::kInk, "text-anchor=\"end\""));
    svg.text(width - 72, y + 114, "hard never wins more than 10 points above the level before",
             font(19, art::kInk, "text-anchor=\"end\""));
    y += missedH + 40;
    svg.text(40, y + 8,
             "Wave charts: a bar is the total health of a wave's creeps (the number on it: its creeps); the line is the "
             "damage per second of the towers the bot stood by the wave's end.",
             font(19, art::kInk));
    y += 30;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Fills the grid row by row. Both the remainder and the quotient are taken on whole
        // numbers before the conversion: i = 4 gives the second column of the second row.
        const double x = 40 + double(i % columns) * (waveW + 40);
        drawWaveChart(svg, x, y + double(i / columns) * (waveH + 40), waveW, waveH, rows[i]);
    }
    // The figures behind the chart, for scripts and tests.
    for (const LevelRow& row : rows) {
        // The figures are attributes of a group that stays empty, so they add nothing to the
        // picture. Scripts read them by name, so a renamed attribute breaks its readers.
        std::string figures =
            "class=\"level-figures\" data-level=\"" + std::to_string(row.level) + "\" data-runs=\"" + std::to_string(runs) + "\"";
        for (const bool hard : {false, true}) {
            const LevelSurvey& s = hard ? row.hard : row.normal;
            const std::string mode = hard ? "hard" : "normal";
            std::string stars;
            // Gives for example "0:1 1:2 2:5 3:12"; star counts that did not occur are written
            // with 0, so there are four pairs each time.
            for (int k = 0; k <= 3; ++k) stars += (k ? " " : "") + std::to_string(k) + ":" + std::to_string(starCount(s, k));
            char lives[32];
            std::snprintf(lives, sizeof lives, "%.1f", s.meanLives());
            figures += " data-" + mode + "-won=\"" + std::to_string(s.won()) + "\" data-" + mode + "-stars=\"" + stars +
                       "\" data-" + mode + "-lives=\"" + lives + "\"";
        }
        figures += " data-missed=\"" + std::to_string(row.missed.size()) + "\"";
        svg.beginGroup(figures);
        svg.endGroup();
    }
    return svg;
}

}  // namespace

// Reads the options, surveys each campaign level in both modes, judges the rows and then draws and
// saves the chart. Returns 2 for wrong usage or an empty campaign and 1 when the chart cannot be
// saved. Missed goals do not change the exit code, and neither does a level that had to be
// skipped.
int runChart(const ToolArgs& args) {
    long runs = 20, seed = 1;
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i on to the option's value, so that the loop does not read the value as an option.
        // It returns null when the option is the last argument.
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (a == "-o") {
            const std::string* v = value();
            if (!v) return chartUsage();
            out = *v;
        } else if (a == "--runs" || a == "--seed") {
            const std::string* v = value();
            long n = 0;
            // The null test has to come first, as the next one reads through v. Zero and negative
            // numbers are refused for the seed as well as for the runs.
            if (!v || !parseWholeNumber(*v, n) || n < 1) return chartUsage();
            (a == "--runs" ? runs : seed) = n;
        } else {
            return chartUsage();
        }
    }
    if (out.empty()) return chartUsage();
    std::vector<uint64_t> levels;
    LevelParams::shared().fetch(levels);
    std::vector<uint64_t> campaign;
    // Bonus levels are left out, so they are neither judged nor compared with their neighbours.
    for (uint64_t index : levels)
        if (!LevelParams::shared().isBonus(index)) campaign.push_back(index);
    if (campaign.empty()) {
        std::fprintf(stderr, "palisade-tool chart: ini/levels.xml lists no campaign level\n");
        return 2;
    }
    std::vector<LevelRow> rows;
    {
        // Units without pictures in a headless run would fill the output
        // with the sprite loader's complaints.
        eng::LogSink old = eng::setLogSink([](std::string_view) {});
        for (uint64_t index : campaign) {
            std::string error;
            // A level that cannot be found is reported and left out. judge() then compares the
            // next level with the last one that was surveyed.
            if (!levelExists(int(index), error)) {
                eng::setLogSink(old);
                std::fprintf(stderr, "palisade-tool chart: %s\n", error.c_str());
                // The log is silenced again for the remaining levels. `old` takes the sink that
                // was put back two lines above, so the restore after the loop still has the right
                // one.
                old = eng::setLogSink([](std::string_view) {});
                continue;
            }
            LevelRow row;
            row.level = int(index);
            // Both modes start from the same seed and play the same number of runs.
            for (const bool hard : {false, true}) {
                SurveyOptions options;
                options.level = int(index);
                options.mode = hard ? kGameModeHard : kGameModeNormal;
                options.runs = int(runs);
                options.seed = uint32_t(seed);
                options.map = false;
                (hard ? row.hard : row.normal) = surveyLevel(options);
            }
            rows.push_back(std::move(row));
        }
        // Put back before judging and saving, so that log messages from there on are seen again.
        eng::setLogSink(old);
    }
    // Only now are all the rows there, which the comparison with the level before needs; the chart
    // and the summary lines both read the result.
    judge(rows);
    std::string error;
    if (!saveSvgOrPng(drawChart(rows, int(runs)), out, error)) {
        std::fprintf(stderr, "palisade-tool chart: %s\n", error.c_str());
        return 1;
    }
    for (const LevelRow& row : rows) {
        std::printf("level %d: normal won %d of %ld, hard won %d of %ld%s\n", row.level, row.normal.won(), runs, row.hard.won(),
                    runs, row.missed.empty() ? "" : ", misses a goal");
    }
    std::printf("%s: %zu levels\n", out.c_str(), rows.size());
    return 0;
}
