/*
 * Turns finished sweep numbers into one Svg, drawing back to front so that later shapes cover
 * earlier ones. The size is settled first, because the legend's rows decide the height; then the x
 * range of the series fixes two mappings, px for values and py for fractions from 0 to 1. Grid,
 * ticks, labels, curves and legend are placed through these mappings, so they stay aligned. The
 * small helpers only build attribute strings, and nothing is kept between calls.
 */
#include "desktop/tool/SweepChart.h"

#include <algorithm>
#include <cstdio>

#include "desktop/tool/ArtPalette.h"
#include "desktop/tool/SweepSetting.h"

namespace {

// Below the plot, kBelow holds the tick labels, the x label and the line style legend; the
// coloured legend rows add to the height after it.
constexpr double kWidth = 900, kPlotHeight = 330, kLegendRow = 22;
constexpr double kLeft = 80, kRight = 80, kTop = 60, kBelow = 100;
// Indexed modulo its length, so a seventh series takes the first colour again.
const char* const kColours[] = {art::kBlueLine, art::kHard, art::kNormalLine, art::kViolet, art::kGoldLine, art::kWoodLine};

// The chart's few styles, as the writer's attribute lists.
std::string fill(const std::string& colour, const std::string& stroke = "none") { return Svg::paint(colour, stroke); }
std::string stroke(const std::string& colour, double width = 1, const std::string& dash = "") {
    std::string style = "stroke=\"" + colour + "\" stroke-width=\"" + Svg::num(width) + "\"";
    if (!dash.empty()) style += " stroke-dasharray=\"" + dash + "\"";
    return style;
}
std::string font(double size, const std::string& anchor = "start", const std::string& colour = art::kText) {
    return std::string(art::kFont) + " font-size=\"" + Svg::num(size) + "\" text-anchor=\"" + anchor + "\" fill=\"" + colour + "\"";
}
// A text turned `degrees` about its own anchor.
void turnedText(Svg& svg, double x, double y, const std::string& text, double size, double degrees) {
    // The rotation centre repeats the text's own x and y, because SVG would otherwise turn the
    // text about the origin and move it off its place.
    svg.text(x, y, text,
             font(size, "middle") + " transform=\"rotate(" + Svg::num(degrees) + " " + Svg::num(x) + " " + Svg::num(y) + ")\"");
}

}  // namespace

Svg sweepChart(const std::string& title, const std::string& xLabel, const std::vector<SweepSeries>& series) {
    // The legend: a row for the line styles, then one colour a series, in
    // two columns.
    const size_t seriesRows = series.size() > 1 ? (series.size() + 1) / 2 : 0;
    // One series needs no coloured rows and gives 60 + 330 + 100 + 16 = 506; five series need
    // three rows of 22 and give 572.
    const double height = kTop + kPlotHeight + kBelow + kLegendRow * double(seriesRows) + 16;
    Svg svg(kWidth, height);
    svg.rect(0, 0, kWidth, height, 0, fill(art::kPage));
    svg.text(kWidth / 2, 34, title, font(18, "middle"));

    double lo = 0, hi = 1;
    bool any = false;
    for (const SweepSeries& s : series)
        for (double x : s.x) {
            // The first value replaces the starting 0 and 1, so a sweep over 50 to 90 does not
            // stretch the axis down to 0.
            lo = any ? std::min(lo, x) : x;
            hi = any ? std::max(hi, x) : x;
            any = true;
        }
    // A single swept value would make px divide by zero; with 8 alone the axis runs from 8 to 9
    // and the point sits on the left edge.
    if (hi <= lo) hi = lo + 1;
    const double plotW = kWidth - kLeft - kRight, plotH = kPlotHeight;
    auto px = [&](double x) { return kLeft + (x - lo) / (hi - lo) * plotW; };
    // SVG's y grows downwards, hence 1 - fraction: 0 lands on the bottom edge at 390, 1 on the top
    // edge at 60.
    auto py = [&](double fraction) { return kTop + (1 - fraction) * plotH; };

    // Grid and both value axes: 0 to 100 % on the left, 0 to 3 stars on the right.
    for (int i = 0; i <= 4; ++i) {
        const double y = py(i / 4.0);
        svg.line(kLeft, y, kLeft + plotW, y, stroke("#dddddd"));
        svg.text(kLeft - 8, y + 5, std::to_string(i * 25) + " %", font(13, "end"));
        char stars[16];
        // The same five grid lines serve both axes: a quarter of the height is 25 % or 0.75 stars,
        // which is why the stars are divided by 3 before py.
        std::snprintf(stars, sizeof stars, "%.3g", i * 0.75);
        svg.text(kLeft + plotW + 8, y + 5, stars, font(13));
    }
    std::vector<double> ticks;
    for (const SweepSeries& s : series)
        for (double x : s.x)
            if (std::find(ticks.begin(), ticks.end(), x) == ticks.end()) ticks.push_back(x);
    std::sort(ticks.begin(), ticks.end());
    // Thins crowded labels: 23 values are all labelled, 24 give a step of 2 and so 12 labels. The
    // minimum of 1 keeps the loop moving when there are few.
    const size_t every = std::max<size_t>(1, ticks.size() / 12);
    for (size_t i = 0; i < ticks.size(); i += every) {
        svg.line(px(ticks[i]), py(0), px(ticks[i]), py(0) + 5, stroke("#444444"));
        svg.text(px(ticks[i]), py(0) + 22, SweepSetting::format(ticks[i]), font(13, "middle"));
    }
    svg.rect(kLeft, kTop, plotW, plotH, 0, fill("none", "#444444"));
    svg.text(kLeft + plotW / 2, py(0) + 48, xLabel, font(15, "middle"));
    turnedText(svg, 24, kTop + plotH / 2, "win rate", 15, -90);
    turnedText(svg, kWidth - 24, kTop + plotH / 2, "mean stars", 15, 90);

    // One colour a series: the win rate solid, the stars dashed.
    const double legendTop = py(0) + 80;
    svg.line(kLeft, legendTop - 5, kLeft + 28, legendTop - 5, stroke("#444444", 2.5));
    svg.text(kLeft + 34, legendTop, "win rate", font(13));
    svg.line(kLeft + 150, legendTop - 5, kLeft + 178, legendTop - 5, stroke("#444444", 2, "7 5"));
    svg.text(kLeft + 184, legendTop, "mean stars", font(13));
    for (size_t i = 0; i < series.size(); ++i) {
        const SweepSeries& s = series[i];
        const std::string colour = kColours[i % std::size(kColours)];
        std::vector<Svg::Point> rate, stars;
        for (size_t k = 0; k < s.x.size(); ++k) {
            rate.push_back({px(s.x[k]), py(s.winRate[k])});
            stars.push_back({px(s.x[k]), py(s.meanStars[k] / 3)});
        }
        svg.polyline(rate, stroke(colour, 2.5));
        svg.polyline(stars, stroke(colour, 2, "7 5"));
        for (const Svg::Point& p : rate) svg.circle(p.x, p.y, 3.5, fill(colour));
        if (seriesRows == 0) continue;
        // Fills the legend row by row: series 3 goes to the right column (x 450) of the second
        // row, 44 below the line styles.
        const double x = kLeft + double(i % 2) * plotW / 2, y = legendTop + kLegendRow * double(i / 2 + 1);
        svg.rect(x, y - 11, 28, 10, 0, fill(colour));
        svg.text(x + 34, y, s.label, font(13));
    }
    return svg;
}
