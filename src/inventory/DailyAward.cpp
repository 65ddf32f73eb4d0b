/*
 * Decides which daily reward is due by comparing the current whole day with the stored one, and
 * hands it out as a trade. The day difference picks between going on with the cycle and starting
 * again at 1. take records the day and number through forgo, which also serves to skip a reward.
 */
#include "inventory/DailyAward.h"

#include <algorithm>
#include <cstdint>

#include "data/ScoreCounter.h"
#include "data/UserData.h"
#include "inventory/GearTrades.h"
#include "services/WallClock.h"

namespace {

const char* const kDayKey = "everydayaward_day";
const char* const kNumberKey = "everydayaward_awardnumber";

// The number after the last reward's, round the cycle.
int followingNumber() {
    const int last = UserData::shared().get(kNumberKey, 0);
    // The double modulo keeps damaged values in range: 0 gives 1, 5 gives 6, 6 wraps to 1, and -1
    // gives 6.
    return (((last % DailyAward::kRewards) + DailyAward::kRewards) % DailyAward::kRewards) + 1;
}

bool today(long long& day) {
    int64_t now = 0;
    if (!WallClock::current().now(now)) return false;
    day = (long long)(now / DailyAward::kSecondsPerDay);
    return true;
}

}  // namespace

DailyAward::Reward DailyAward::reward(int number) {
    static const Reward kTable[kRewards] = {{"power", 4}, {"radius", 5}, {"rate", 6},
                                            {"crit", 7},  {"critvalue", 8}, {nullptr, 0}};
    return kTable[std::clamp(number, 1, kRewards) - 1];
}

int DailyAward::getDayNumber() {
    long long day = 0;
    if (!today(day)) return 0;
    const long long stored = UserData::shared().get(kDayKey, 0);
    if (stored == 0) return 1;
    return int(std::clamp(day - stored, (long long)INT32_MIN, (long long)INT32_MAX));
}

void DailyAward::writeCurrentDay() {
    long long day = 0;
    if (today(day)) UserData::shared().write(kDayKey, int(day));
}

long long DailyAward::secondsUntilDue() {
    int64_t now = 0;
    // The clock is checked first because getDayNumber answers 0 both for an unreadable clock and
    // for a reward already taken today.
    if (!WallClock::current().now(now)) return -1;
    if (getDayNumber() != 0) return 0;
    // One hour into a day, 82800 seconds remain until the next boundary.
    return (now / kSecondsPerDay + 1) * kSecondsPerDay - now;
}

int DailyAward::nextAwardNumber() {
    // Today or tomorrow goes on with the cycle; a missed day (or a clock
    // set back) starts it again.
    const int days = getDayNumber();
    return days == 0 || days == 1 ? followingNumber() : 1;
}

int DailyAward::offeredNumber(int days) { return days == 1 ? followingNumber() : 1; }

TradeAnswer DailyAward::take(int number) {
    const Reward offered = reward(number);
    Trade trade = offered.gear ? GearTrades::award(offered.gear, offered.level) : Trade::pay(kScoreGold, kGoldAward);
    // forgo is attached as the trade's after step, so a refused trade leaves the day open for
    // another try.
    return trade.after([number] { forgo(number); }).run();
}

void DailyAward::forgo(int number) {
    writeCurrentDay();
    UserData& user = UserData::shared();
    user.write(kNumberKey, number);
    user.save();
}
