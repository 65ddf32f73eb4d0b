#pragma once
// DailyAward: the rules of the daily reward and its take. Rewards run
// through a cycle of six on consecutive days: five gear items, then 2000
// gold. A second visit on the same day is offered nothing; a missed day (or
// a clock set back) starts the cycle again at 1. Days are whole days of
// 86 400 s of the calendar time (UTC); stored are "everydayaward_day" (the
// last reward's day) and "everydayaward_awardnumber" (its number).
//   if (DailyAward::getDayNumber() != 0) {
//       const int number = DailyAward::offeredNumber(DailyAward::getDayNumber());
//       if (DailyAward::take(number).refusal == TradeRefusal::NoRoom) ...   // ask for cells
//   }
#include "data/Trade.h"

class DailyAward {
public:
    static constexpr int kSecondsPerDay = 86400;
    static constexpr int kGoldAward = 2000;
    static constexpr int kRewards = 6;

    struct Reward {
        const char* gear;  // null: gold
        int level;
    };
    // The reward of number 1 to 6.
    static Reward reward(int number);

    // Today's day number minus the stored one; 1 when none is stored. With
    // an unreadable clock, 0 (nothing is due).
    static int getDayNumber();
    static void writeCurrentDay();
    // Seconds until the next reward is due: 0 when one is due now, -1 with
    // an unreadable clock.
    static long long secondsUntilDue();
    // The number (1 to 6) of the reward the next visit offers when due.
    static int nextAwardNumber();
    // The number offered after `days` (getDayNumber()): only the day after
    // the last reward goes on with the cycle.
    static int offeredNumber(int days);

    // Gives reward `number` (gear needs a free cell: NoRoom otherwise,
    // changing nothing) and, once given, stores the day and the number and
    // saves.
    static TradeAnswer take(int number);
    // Gives the day up: stores the day and the number without a reward.
    static void forgo(int number);
};
