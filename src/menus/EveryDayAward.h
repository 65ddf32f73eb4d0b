#pragma once
// EveryDayAward: the window of the daily reward, offered when the map opens.
// The rules (the cycle of six, the days, what is stored) are DailyAward's;
// the window shows the reward of the day and takes it through DailyAward.
//
// "ini/layers/awardeveryday.xml": menu items "menuitems/1" ... "menuitems/6"
// (the reward of the day flies to the parameter "award_pos"), the label
// "award_caption" (the text named by the parameter "award_caption_" + n)
// and a button with the callback "get". A gear reward that finds the
// inventory full asks to buy cells first; saying no gives the day up.
#include <string>

#include "framework/LayerExt.h"
#include "inventory/DailyAward.h"

class EveryDayAward : public LayerExt {
public:
    static constexpr int kSecondsPerDay = DailyAward::kSecondsPerDay;
    static constexpr int kGoldAward = DailyAward::kGoldAward;

    static eng::IntrusivePtr<EveryDayAward> create(bool force) { return eng::make<EveryDayAward>(force); }
    using LayerExt::init;
    // False (no window) when no reward is due; `force` offers one anyway.
    bool init(bool force);

    // The daily reward's rules, for the map and its chest button.
    static int getDayNumber() { return DailyAward::getDayNumber(); }
    static long long secondsUntilDue() { return DailyAward::secondsUntilDue(); }
    static int nextAwardNumber() { return DailyAward::nextAwardNumber(); }
    void displayAward();
    void cb_get(eng::Ref* sender);
    bool expandInventoryAnswer(int answer);

    int getAwardNumber() const { return awardNumber_; }
    MenuCallback get_callback_by_description(const std::string& name) override;

private:
    int awardNumber_ = 1;
};
