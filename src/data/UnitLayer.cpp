/*
 * Converts layers to and from their file names through one table, so both directions agree.
 */
#include "data/UnitLayer.h"

#include <array>
#include <utility>

namespace {

// A layer without a row here would be written as "" and read back as earth.
constexpr std::array<std::pair<UnitLayer, const char*>, 4> kNames{{
    {UnitLayer::earth, "earth"},
    {UnitLayer::sky, "sky"},
    {UnitLayer::sea, "sea"},
    {UnitLayer::any, "any"},
}};

}  // namespace

UnitLayer strToUnitLayer(const std::string& text) {
    for (const auto& [layer, name] : kNames)
        if (text == name) return layer;
    return UnitLayer::earth;
}

std::string unitLayerToStr(UnitLayer layer) {
    for (const auto& [value, name] : kNames)
        if (value == layer) return name;
    return {};
}
