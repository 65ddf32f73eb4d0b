/*
 * Translates unit types to and from their file names by scanning one shared table, so both
 * directions agree.
 */
#include "data/UnitType.h"

#include <array>
#include <utility>

namespace {

// The size must match the rows: a spare slot would hold a null name, which text cannot be compared
// with.
constexpr std::array<std::pair<UnitType, const char*>, 9> kNames{{
    {UnitType::other, "other"},
    {UnitType::base, "base"},
    {UnitType::tower, "tower"},
    {UnitType::desant, "desant"},
    {UnitType::hero, "hero"},
    {UnitType::bullet, "bullet"},
    {UnitType::support, "support"},
    {UnitType::barricade, "barricade"},
    {UnitType::creep, "creep"},
}};

}  // namespace

UnitType strToUnitType(const std::string& text) {
    for (const auto& [type, name] : kNames)
        if (text == name) return type;
    return UnitType::other;
}

// Needed because strToUnitType() answers other both for "other" and for unknown text.
bool isUnitTypeName(const std::string& text) {
    for (const auto& entry : kNames)
        if (text == entry.second) return true;
    return false;
}

std::string unitTypeToStr(UnitType type) {
    for (const auto& [value, name] : kNames)
        if (value == type) return name;
    return {};
}
