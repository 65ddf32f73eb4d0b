#pragma once
// RouteSubType: which of a route's three lanes a creep walks.
//   strToRouteSubType("left") == RouteSubType::left
//   strToRouteSubType("-1") == strToRouteSubType("zigzag") == RouteSubType::random
#include <cstdint>
#include <string>

enum class RouteSubType : int32_t {
    random = -1,
    main = 0,
    left = 1,
    right = 2,
};

// "random" and "-1" give random, "main", "left" and "right" their lanes,
// any other text random.
RouteSubType strToRouteSubType(const std::string& text);
