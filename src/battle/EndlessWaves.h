#pragma once
// EndlessWaves: the rule that makes the waves of an endless level, one at a
// time and without end. Wave n (from 1) has
//   count      = count + countgrowth x (n - 1)              (rounded down, at least 1)
//   healthrate = healthrate + healthgrowth x (n - 1)
//   delay      = max(mindelay, delay - delaystep x (n - 1))  between two creeps
// and its creeps are the mixture of the creeps that have joined by wave n
// (their "from"), each taking a share of the wave by its weight. The
// mixture is dealt without any random draw (the heaviest creep whose turn
// is most overdue comes next), so wave n is the same in every run. Every
// "every"-th wave a boss ends the wave, its health rate that of the wave
// times its own. The k-th creep of a kind in a wave takes the k-th of its
// "routes" in turn (route indices of the level).
//
// Inside the level file's "waves" element, in place of the wave list:
//   <waves defaultdelayonewave="8">
//     <endless count="6" countgrowth="1.5" healthrate="1" healthgrowth="0.2"
//              delay="1.2" delaystep="0.03" mindelay="0.45" score="5">
//       <creep name="creep_runner" weight="3"/>
//       <creep name="creep_bat" weight="2" from="4" routes="2" score="7"/>
//       <boss name="creep_warlord" every="10" healthrate="2" score="120"/>
//     </endless>
//   </waves>
// Here wave 1 is six runners 1.2 s apart, wave 4 is 10 creeps, bats among
// them, and wave 10 ends with a warlord of health rate 2 x 2.8.
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "battle/WaveInfo.h"

class EndlessWaves {
public:
    struct Creep {
        std::string name;
        float weight = 1;
        int32_t from = 1;  // the first wave it comes in
        int32_t score = 0;  // 0: the rule's
        std::vector<int32_t> routes{0};
    };
    struct Boss {
        std::string name;
        int32_t every = 0;  // 0: no boss
        float healthRate = 1;
        int32_t score = 0;
    };

    // Reads the "endless" element; false (and a log line) when it gives no
    // creep to send, and the rule then makes no waves.
    bool load(const pugi::xml_node& endless);
    bool empty() const { return creeps_.empty(); }

    // Wave `number` (from 1), with its index number - 1.
    WaveInfo wave(int32_t number) const;

    int32_t countOf(int32_t number) const;
    float healthRateOf(int32_t number) const;
    float delayOf(int32_t number) const;
    const std::vector<Creep>& creeps() const { return creeps_; }
    const Boss& boss() const { return boss_; }

private:
    float count_ = 1;
    float countGrowth_ = 0;
    float healthRate_ = 1;
    float healthGrowth_ = 0;
    float delay_ = 1;
    float delayStep_ = 0;
    float minDelay_ = 0.1f;
    int32_t score_ = 0;
    std::vector<Creep> creeps_;
    Boss boss_;
};
