/*
 * Turns progress into eased progress with plain arithmetic and no shared state, so calls may come
 * in whatever order. The exported curves first pass t through atEnd, then apply their formula. The
 * in-out curves other than sineInOut rescale t, use the in shape for the first half and the out
 * shape for the second, and join at 0.5. A t outside [0, 1] is not clamped.
 */
#include "engine/Easing.h"

#include <cmath>

#include "engine/Geometry.h"

namespace eng::easing {

namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kDefaultPeriod = 0.3f;

// The shared end points: rounding in the formulas must not move them.
bool atEnd(float t, float& out) {
    // out is written just for the two end points, so callers may read it only after a true result.
    if (t == 0.0f || t == 1.0f) {
        out = t;
        return true;
    }
    return false;
}

// Four parabolas of equal steepness whose low points rise from 0 to 0.984375; neighbours meet at
// height 1. At t = 2 / 2.75 the second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1.
float bounceTime(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float periodOr(float period, float fallback) { return period > 0 ? period : fallback; }

}  // namespace

float easeIn(float t, float rate) {
    float e;
    if (atEnd(t, e)) return e;
    return std::pow(t, rate);
}

float easeOut(float t, float rate) {
    float e;
    if (atEnd(t, e)) return e;
    // A rate of 0 has no reciprocal; the curve then jumps to 1 as soon as t leaves 0.
    return rate != 0 ? std::pow(t, 1 / rate) : 1.0f;
}

float easeInOut(float t, float rate) {
    float e;
    if (atEnd(t, e)) return e;
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    // With rate 2, t = 0.75 gives 1 - 0.5 * 0.25 = 0.875, mirroring 0.125 at t = 0.25.
    return 1.0f - 0.5f * std::pow(2 - t, rate);
}

float bounceOut(float t) {
    float e;
    if (atEnd(t, e)) return e;
    return bounceTime(t);
}

float bounceIn(float t) {
    float e;
    if (atEnd(t, e)) return e;
    return 1 - bounceTime(1 - t);
}

float bounceInOut(float t) {
    float e;
    if (atEnd(t, e)) return e;
    if (t < 0.5f) return (1 - bounceTime(1 - t * 2)) * 0.5f;
    return bounceTime(t * 2 - 1) * 0.5f + 0.5f;
}

float backIn(float t) {
    float e;
    if (atEnd(t, e)) return e;
    const float s = kBackOvershoot;
    // Negative until t = s / (s + 1), about 0.63, with a lowest value near -0.1.
    return t * t * ((s + 1) * t - s);
}

float backOut(float t) {
    float e;
    if (atEnd(t, e)) return e;
    const float s = kBackOvershoot;
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}

float backInOut(float t) {
    float e;
    if (atEnd(t, e)) return e;
    // Halving the curve would halve its dip; the larger s keeps it near 0.1.
    const float s = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return t * t * ((s + 1) * t - s) / 2;
    t -= 2;
    return t * t * ((s + 1) * t + s) / 2 + 1;
}

float sineIn(float t) {
    float e;
    if (atEnd(t, e)) return e;
    return 1 - std::cos(t * kPi / 2);
}

float sineOut(float t) {
    float e;
    if (atEnd(t, e)) return e;
    return std::sin(t * kPi / 2);
}

float sineInOut(float t) {
    float e;
    if (atEnd(t, e)) return e;
    return -0.5f * (std::cos(kPi * t) - 1);
}

float exponentialIn(float t) {
    float e;
    if (atEnd(t, e)) return e;
    // Just above 0 this is about 2^-10, not 0, so the start depends on atEnd.
    return std::pow(2.0f, 10 * (t - 1));
}

float exponentialOut(float t) {
    float e;
    if (atEnd(t, e)) return e;
    return 1 - std::pow(2.0f, -10 * t);
}

float exponentialInOut(float t) {
    float e;
    if (atEnd(t, e)) return e;
    t *= 2;
    if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
    return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
}

float elasticIn(float t, float period) {
    float e;
    if (atEnd(t, e)) return e;
    period = periodOr(period, kDefaultPeriod);
    // A quarter period of shift puts the sine at -1 when t reaches its end, which makes the
    // product 1.
    float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}

float elasticOut(float t, float period) {
    float e;
    if (atEnd(t, e)) return e;
    period = periodOr(period, kDefaultPeriod);
    float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

float elasticInOut(float t, float period) {
    float e;
    if (atEnd(t, e)) return e;
    period = periodOr(period, kDefaultPeriod * 1.5f);
    float s = period / 4;
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) * 0.5f + 1;
}

}  // namespace eng::easing
