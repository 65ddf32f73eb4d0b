#pragma once
// Easing curves: plain functions that map progress t in [0, 1] to eased
// progress. Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1;
// back and elastic curves leave [0, 1] in between.
namespace eng::easing {

// Rate easing: t^rate, its mirror t^(1/rate), and both halves joined.
float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);

// Bouncing on arrival (out), on departure (in), or both.
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

// Backing up a little before leaving (in) or overshooting on arrival (out).
float backIn(float t);
float backOut(float t);
float backInOut(float t);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);

// Spring-like swings; period is the length of one swing in progress units
// (0.3 is the usual value, 0.45 for the in-out curve). A period of 0 or less
// takes the usual value.
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);

}  // namespace eng::easing
