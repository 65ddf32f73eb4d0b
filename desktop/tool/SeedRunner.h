#pragma once
// runSeeds: plays one level for a row of seeds (first, first + 1, ...) and
// gives the results in seed order, on several cores when asked. The battle
// runs on the game's singletons (board, wave generator, tables), so a job
// is a forked process of its own: the parent hands each child one run at a
// time over a pipe (the next when it answers, so a long run holds up one
// job only), and the child sends the result back over another, one line a
// run. One job plays in this process. Either way the results are the same,
// in the same order.
//
//   std::vector<SimResult> results;
//   std::string error;
//   runSeeds(options, 1, 500, 8, [] { return std::make_unique<GreedyBot>(); }, results, error);
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/sim/BattleSim.h"

// Makes the player of one run; nullptr when it cannot (a plan that does not
// load): the runner then stops with an error.
using SimPlayerFactory = std::function<std::unique_ptr<SimPlayer>()>;
// Called after each finished run with the runs done so far and the total.
using SeedProgress = std::function<void(int done, int total)>;

// The machine's cores (at least 1).
int defaultJobs();

// False with `error` set when a player could not be made or a job died
// (its signal or exit code named); `results` then holds what did finish.
bool runSeeds(SimOptions options, uint32_t firstSeed, int runs, int jobs, const SimPlayerFactory& makePlayer,
              std::vector<SimResult>& results, std::string& error, const SeedProgress& progress = {});

// One result as a line of text and back: what a job sends over its pipe.
std::string encodeSimResult(const SimResult& r);
bool decodeSimResult(const std::string& line, SimResult& r);
