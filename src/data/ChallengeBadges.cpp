/*
 * Stores each badge as a number in the user data under a key made from level and id; has() reads
 * any positive value as held, and grant() checks it before writing.
 */
#include "data/ChallengeBadges.h"

#include "data/UserData.h"
#include "framework/ValueConvert.h"

namespace ChallengeBadges {

std::string key(int levelIndex, const std::string& id) { return "level" + toStr(levelIndex) + "_challenge_" + id; }

bool has(int levelIndex, const std::string& id) { return UserData::shared().get(key(levelIndex, id), 0) > 0; }

bool grant(int levelIndex, const std::string& id) {
    if (id.empty() || has(levelIndex, id)) return false;
    UserData::shared().write(key(levelIndex, id), 1);
    return true;
}

}  // namespace ChallengeBadges
