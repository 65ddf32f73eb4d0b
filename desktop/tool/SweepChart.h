#pragma once
// sweepChart: the picture of a sweep: the win rate (left axis, 0 to 100 %)
// and the mean stars (right axis, 0 to 3) over the swept value, one pair of
// lines for each value of a second setting, with a title, axis labels and
// a legend.
#include <string>
#include <vector>

#include "desktop/tool/Svg.h"

struct SweepSeries {
    std::string label;  // "radius 200"; empty with one setting
    std::vector<double> x;
    std::vector<double> winRate;  // 0 to 1
    std::vector<double> meanStars;
};

Svg sweepChart(const std::string& title, const std::string& xLabel, const std::vector<SweepSeries>& series);
