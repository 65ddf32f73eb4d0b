#pragma once
// TripleRoute: one route of a level: the layer of the units that may use it
// and its three parallel lanes.
#include "battle/RoutePoint.h"
#include "data/UnitLayer.h"

struct TripleRoute {
    UnitLayer layer = UnitLayer::earth;
    Route main;
    Route left;
    Route right;
};
