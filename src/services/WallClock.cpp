/*
 * Hands out the installed clock, or a system clock created on first use.
 */
#include "services/WallClock.h"

#include <ctime>

namespace {

const WallClock* installed = nullptr;

}  // namespace

const WallClock& WallClock::current() {
    static const SystemWallClock system;
    return installed ? *installed : system;
}

void WallClock::install(const WallClock* clock) { installed = clock; }

bool SystemWallClock::now(int64_t& seconds) const {
    const std::time_t t = std::time(nullptr);
    // std::time reports failure as -1; seconds is then left as it was.
    if (t == std::time_t(-1)) return false;
    seconds = int64_t(t);
    return true;
}
