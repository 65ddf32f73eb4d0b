/*
 * Matches lane names exactly and case-sensitively, so "Left" falls through to random.
 */
#include "battle/RouteSubType.h"

RouteSubType strToRouteSubType(const std::string& text) {
    if (text == "main") return RouteSubType::main;
    if (text == "left") return RouteSubType::left;
    if (text == "right") return RouteSubType::right;
    return RouteSubType::random;
}
