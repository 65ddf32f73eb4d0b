#pragma once
// TargetMode: which creeps a tower that aims at fewer creeps than are in
// its range prefers. "standard" is the board's own order (the first
// qualifying creep in the registry comes first) and what every tower starts
// with; the others rank the creeps in range and take the best ones:
//   first      furthest along its route (least way left)
//   last       least far along its route
//   strongest  most health left
//   weakest    least health left
//   closest    nearest aim point, by the battlefield's ellipse distance
// Ties keep registry order. The names are the ids plans and statistics use.
#include <array>
#include <optional>
#include <string>
#include <string_view>

class Unit;

enum class TargetMode { standard, first, last, strongest, weakest, closest };

inline constexpr std::array<TargetMode, 6> kTargetModes{TargetMode::standard, TargetMode::first,     TargetMode::last,
                                                        TargetMode::strongest, TargetMode::weakest, TargetMode::closest};

// "standard", "first", ...
const char* targetModeName(TargetMode mode);
// The mode of a name; empty for a name that is none.
std::optional<TargetMode> targetModeFromName(std::string_view name);
// The mode after `mode` in the cycle the tower menu steps through.
TargetMode nextTargetMode(TargetMode mode);
// The way along its route a creep still has to go: what "first" and "last"
// rank by. Zero for a unit that walks no route.
float wayLeft(const Unit& creep);
// The rank of a candidate for an attacker in a mode other than "standard":
// lower is preferred. Never NaN (a value that is not a number ranks last).
float targetRank(TargetMode mode, const Unit& candidate, const Unit& attacker);
