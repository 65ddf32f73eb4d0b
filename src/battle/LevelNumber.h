#pragma once
// Numbers of level files and wave lists, read as the game can use them: a
// number that is not finite ("1e39" is beyond a float, "nan", "inf") reads
// as 0, and every number stays within a billion, so positions, distances
// and their sums stay finite and fit an int where one is needed.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "framework/ValueConvert.h"

constexpr float kLevelNumberLimit = 1e9f;

inline float finiteLevelNumber(float value) {
    return std::isfinite(value) ? std::clamp(value, -kLevelNumberLimit, kLevelNumberLimit) : 0.f;
}

// The float syntax of strToFloat ("a..b" ranges included), made safe.
inline float levelNumber(const std::string& text) { return finiteLevelNumber(strToFloat(text)); }

// Money a creep pays when killed ("score" in wave lists): a level may write
// any number, a kill pays nothing below 0 and at most a million, so the
// battle's money and its sums stay far inside an int.
constexpr int kCreepScoreLimit = 1000000;

inline int creepScore(double value) {
    if (std::isnan(value)) return 0;
    return int(std::clamp(value, 0.0, double(kCreepScoreLimit)));
}

// A drawing order or another int from a float that may be out of range:
// NaN gives 0, anything beyond the int range its nearest end.
inline int saturatingInt(double value) {
    if (std::isnan(value)) return 0;
    return int(std::clamp(value, double(INT_MIN), double(INT_MAX)));
}
