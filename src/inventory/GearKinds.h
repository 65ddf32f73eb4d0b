#pragma once
// The five gear kinds, the order the inventory sorts them in, and the
// characteristic each one raises in the parameter tables.
//   "power" -> "damage" (order 1), "rate" (2), "radius" (3), "crit" (4), "critvalue" (5)
#include <array>
#include <string>

// In the order awards draw them.
inline constexpr std::array<const char*, 5> kGearKinds = {"power", "radius", "rate", "crit", "critvalue"};

// 1 to 5 by the table above; 0 for any other name.
int gearKindOrder(const std::string& kind);
// The characteristic of a kind ("power" -> "damage"); empty for an unknown kind.
std::string gearCharacteristic(const std::string& kind);
