/*
 * Keeps star results per level in a map, read from the user data in onCreate and written back
 * whole after each levelResult. complexityLevel turns the results of the passed levels into a
 * factor.
 */
#include "battle/Collection.h"

#include <algorithm>

#include "data/UserData.h"
#include "framework/ParamCollection.h"
#include "framework/ValueConvert.h"

namespace {
const char* const kKey = "Collection_levelsresults";
}

void Collection::onCreate() {
    ParamCollection stored(UserData::shared().get_str(kKey));
    for (const auto& [key, value] : stored) results_[strToInt(key)] = strToInt(value);
}

void Collection::levelResult(int32_t level, int32_t stars) {
    auto [it, inserted] = results_.emplace(level, stars);
    if (!inserted) it->second = std::max(it->second, stars);
    flush();
}

int32_t Collection::result(int32_t level) const {
    auto it = results_.find(level);
    return it == results_.end() ? 0 : it->second;
}

float Collection::complexityLevel(int32_t level) {
    const int passed = UserData::shared().level_getCountPassed();
    if (passed <= 0) return 1.0f;
    // 64 bits: an edited save may hold results near the int limit.
    int64_t sum = 0;
    // Levels count from 0, and operator[] adds a 0 entry for a passed level without a result,
    // which the next flush stores too.
    for (int i = 0; i < passed; ++i) sum += results_[i];
    float c = std::max(float(sum) / (float(passed) * 2.5f), 0.8f);
    if (level == passed) {
        int replays = UserData::shared().level_getReplayCountSmart(level, 0);
        // Up to 1 replay leaves c unchanged (f is 20); each further one takes off a twentieth,
        // down to half from 11 replays on.
        int f = std::clamp(21 - replays, 10, 20);
        c = std::max(c * float(f) / 20.f, 0.7f);
    }
    return c;
}

void Collection::flush() {
    ParamCollection out;
    for (const auto& [level, stars] : results_) out[toStr(level)] = toStr(stars);
    UserData::shared().write(kKey, out.string());
}
