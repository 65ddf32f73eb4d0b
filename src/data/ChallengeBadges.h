#pragma once
// ChallengeBadges: the badges of won challenges, kept in the save of the
// player in use under "level" + index + "_challenge_" + id
// ("level3_challenge_nosell" = "1"). A badge is granted once: winning the
// same challenge again leaves it as it is.
#include <string>

namespace ChallengeBadges {

std::string key(int levelIndex, const std::string& id);
bool has(int levelIndex, const std::string& id);
// Stores the badge (the caller saves); true when it was not held before.
bool grant(int levelIndex, const std::string& id);

}  // namespace ChallengeBadges
