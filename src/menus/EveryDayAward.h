#pragma once
// EveryDayAward: the daily reward, offered when the map opens. Rewards run
// through a cycle of six on consecutive days: five gear items, then 2000
// gold. A second visit on the same day offers nothing; a missed day (or a
// clock set back) starts the cycle again at 1. Days are whole days of
// 86 400 s of the calendar time (UTC); stored are "everydayaward_day" (the
// last reward's day) and "everydayaward_awardnumber" (its number).
//
// "ini/layers/awardeveryday.xml": menu items "menuitems/1" ... "menuitems/6"
// (the reward of the day flies to the parameter "award_pos"), the label
// "award_caption" (the text named by the parameter "award_caption_" + n)
// and a button with the callback "get". A gear reward that finds the
// inventory full asks to buy cells first; saying no gives the day up.
#include <string>

#include "framework/LayerExt.h"

class EveryDayAward : public LayerExt {
public:
    static constexpr int kSecondsPerDay = 86400;
    static constexpr int kGoldAward = 2000;

    struct Reward {
        const char* gear;  // null: gold
        int level;
    };
    // The reward of number 1 to 6.
    static Reward reward(int number);

    static eng::IntrusivePtr<EveryDayAward> create(bool force) { return eng::make<EveryDayAward>(force); }
    using LayerExt::init;
    // False (no window) when no reward is due; `force` offers one anyway.
    bool init(bool force);

    // Today's day number minus the stored one; 1 when none is stored. With
    // an unreadable clock, 0 (nothing is due).
    static int getDayNumber();
    static void writeCurrentDay();
    // Seconds until the next reward is due: 0 when one is due now, -1 with
    // an unreadable clock.
    static long long secondsUntilDue();
    // The number (1 to 6) of the reward the next visit offers when due.
    static int nextAwardNumber();
    void displayAward();
    void cb_get(eng::Ref* sender);
    bool expandInventoryAnswer(int answer);

    int getAwardNumber() const { return awardNumber_; }
    MenuCallback get_callback_by_description(const std::string& name) override;

private:
    bool giveGear();
    void finish();

    int awardNumber_ = 1;
    std::string gearName_;
    int gearLevel_ = 0;
};
