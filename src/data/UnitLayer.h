#pragma once
// UnitLayer: where a unit moves and what it can be reached by, as unit
// definition files name it in "unitlayer" and "allowtargets".
//   strToUnitLayer("sky") == UnitLayer::sky;  strToUnitLayer("lava") == UnitLayer::earth
#include <cstdint>
#include <string>

enum class UnitLayer : int32_t {
    earth = 0,
    sky = 1,
    sea = 2,
    any = 3,
};

// Unknown text, the empty text included, reads as earth. (A unit's own
// "unitlayer" treats an empty value as any before it gets here.)
UnitLayer strToUnitLayer(const std::string& text);
// The file name of a layer; empty for a value that has none.
std::string unitLayerToStr(UnitLayer layer);
