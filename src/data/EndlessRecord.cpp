/*
 * Keeps one number per level in the user data; offer() compares against best(), which is at least
 * 0, so a tie or a run of 0 waves writes nothing.
 */
#include "data/EndlessRecord.h"

#include <algorithm>

#include "data/UserData.h"
#include "framework/ValueConvert.h"

namespace EndlessRecord {

std::string key(int levelIndex) { return "level" + toStr(levelIndex) + "_bestwaves"; }

int best(int levelIndex) { return std::max(UserData::shared().get(key(levelIndex), 0), 0); }

bool offer(int levelIndex, int waves) {
    if (waves <= best(levelIndex)) return false;
    UserData::shared().write(key(levelIndex), waves);
    return true;
}

}  // namespace EndlessRecord
