#pragma once
// BattleSpeed: the speeds of a battle and the speed button's cycle.
// x1 and x2 scale the battle's clock. x3, which the player switches on in
// the settings (the stored flag kTripleSetting, off by default), keeps the
// clock at x1 and takes three whole steps a frame instead, so a battle at
// x3 plays step for step as it does at x1 (as a replay's x4 does).
//
//   BattleSpeed::next(1, false) == 2;  BattleSpeed::next(2, false) == 1;
//   BattleSpeed::next(2, true) == 3;   BattleSpeed::next(3, true) == 1;

namespace BattleSpeed {

inline constexpr const char* kTripleSetting = "speed_x3";
inline constexpr float kTriple = 3.0f;

// The speed after a tap on the speed button: x1, x2, then x3 when allowed,
// then x1 again. An unknown speed goes back to x1.
float next(float rate, bool tripleAllowed);
// The scale of the battle's clock at a speed: x3 runs the clock at x1.
float clockScale(float rate);
// The battle's steps a frame at a speed.
int stepsPerFrame(float rate);

}  // namespace BattleSpeed
