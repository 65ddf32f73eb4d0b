/*
 * Matches kind names exactly; a name that is not a gear kind gives 0 or an empty string, which
 * callers can test for.
 */
#include "inventory/GearKinds.h"

int gearKindOrder(const std::string& kind) {
    if (kind == "power") return 1;
    if (kind == "rate") return 2;
    if (kind == "radius") return 3;
    if (kind == "crit") return 4;
    if (kind == "critvalue") return 5;
    return 0;
}

std::string gearCharacteristic(const std::string& kind) {
    if (kind == "power") return "damage";
    if (gearKindOrder(kind) != 0) return kind;
    return {};
}
