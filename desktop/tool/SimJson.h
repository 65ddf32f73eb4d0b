#pragma once
// The sim's per-run results as JSON for other tools: an array with one
// object a line, one object per run in seed order, e.g.
//
//   [
//   {"seed":1,"result":"won","stars":3,"lives":20,"gold":180,"finished":true,"battle_time":212.5,
//    "waves":[{"wave":1,"lives":20,"money":140,"kills":6,"leaked":0}, ...]},
//   ...
//   ]
//
// An endless level's run also has "waves_survived"; a run from a save has
// "gear" (a list of "tower kind level" texts).
#include <cstdint>
#include <string>
#include <vector>

#include "battle/sim/BattleSim.h"

std::string simResultsJson(const std::vector<SimResult>& results, uint32_t firstSeed);
