#pragma once
// UnitType: what kind of battlefield object a unit is, as unit definition
// files name it in "unittype". Bit 0x100 marks the player's side, bit 0x200
// the enemy's; the low bits tell the kind.
//   strToUnitType("creep") == UnitType::creep (0x202)
//   strToUnitType("dragon") == UnitType::other;  unitTypeToStr(UnitType(7)) == ""
#include <cstdint>
#include <string>

enum class UnitType : int32_t {
    other = 0,
    base = 1,
    tower = 0x104,
    desant = 0x108,
    hero = 0x110,
    bullet = 0x120,
    support = 0x140,
    barricade = 0x180,
    creep = 0x202,
};

// Unknown text, the empty text included, reads as other.
UnitType strToUnitType(const std::string& text);
// Whether the text is one of the names above ("other" included); the
// content checker warns about the others.
bool isUnitTypeName(const std::string& text);
// The file name of a type; empty for a value that has none.
std::string unitTypeToStr(UnitType type);
