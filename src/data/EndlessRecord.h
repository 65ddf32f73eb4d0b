#pragma once
// EndlessRecord: the best result of an endless level, the most waves
// survived, kept in the save of the player in use under
// "level" + index + "_bestwaves" ("level100_bestwaves" = "12"). A result is
// stored only when it beats the kept one, so the best never goes down.
#include <string>

namespace EndlessRecord {

std::string key(int levelIndex);
// The best so far; 0 before the first run (or from a damaged value).
int best(int levelIndex);
// Keeps `waves` when it beats the best (the caller saves); true when it did.
bool offer(int levelIndex, int waves);

}  // namespace EndlessRecord
