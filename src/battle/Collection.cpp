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
    // 64 bits: an edited save may hold results near the int limit. Only
    // the stored results are walked, never every level up to the stored
    // frontier, which a damaged save may put at two billion.
    int64_t sum = 0;
    for (auto it = results_.lower_bound(0); it != results_.end() && it->first < passed; ++it) sum += it->second;
    float c = std::max(float(sum) / (float(passed) * 2.5f), 0.8f);
    if (level == passed) {
        int replays = UserData::shared().level_getReplayCountSmart(level, 0);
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
