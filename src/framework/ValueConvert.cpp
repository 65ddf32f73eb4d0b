/*
 * Converts values to text and back with the C library's parsers, so text without a leading number
 * reads as 0 and no error is reported.
 */
#include "framework/ValueConvert.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "framework/ValueRandom.h"

std::string toStr(bool value) { return value ? "yes" : "no"; }

std::string toStr(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

bool strToBool(const std::string& text) {
    return text == "yes" || text == "Yes" || text == "true" || text == "True";
}

int strToInt(const std::string& text) {
    // atoi without its undefined overflow: out-of-range text saturates.
    long v = std::strtol(text.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return int(v);
}

float strToFloat(const std::string& text) {
    size_t range = text.find("..");
    if (range == std::string::npos) return std::strtof(text.c_str(), nullptr);
    double a = std::strtod(text.substr(0, range).c_str(), nullptr);
    double b = std::strtod(text.substr(range + 2).c_str(), nullptr);
    // The ends may come in either order: with a draw of 0.25, "1..3" gives 1.5 and "3..1" gives
    // 2.5.
    return float(a + (b - a) * valueRandom::unit());
}
