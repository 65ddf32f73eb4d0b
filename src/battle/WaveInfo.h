#pragma once
// WaveInfo: one wave of creeps, kept as its description: one pass of creep
// entries sent a number of times (a "count" wave is one entry sent count
// times, a template wave its template's entries sent once per repetition),
// with a cursor at the next creep, plus the wave's timer and looks. The
// creeps come out in the same order and with the same delays as if each
// had its own record, but a wave of a thousand creeps costs one entry.
//
//   info.push({"orc", 0, 10, RouteSubType::random, 0, 1.5f});
//   info.repeat(5, 2);  // orc at 0, then four more 2 s apart
//   info.front().delay == 0; info.pop(); info.front().delay == 2
#include <cstdint>
#include <string>
#include <vector>

#include "battle/RouteSubType.h"
#include "data/UnitLayer.h"
#include "engine/Color.h"

// One creep of a wave.
struct WaveCreep {
    std::string name;  // unit definition name
    float delay = 0;   // seconds after the previous creep (the first: after the start)
    int32_t score = 0;  // money per kill
    RouteSubType subType = RouteSubType::random;
    int32_t routeIndex = 0;  // position in the board's route list
    float healthRate = 0;
};

struct WaveInfo {
    std::vector<WaveCreep> entries;  // one pass
    uint32_t passes = 1;             // how many times the entries are sent
    float passDelay = 0;             // added to the first entry's delay in every pass after the first
    UnitLayer routeType = UnitLayer::any;
    int32_t index = -1;
    float timer = 0;
    float currentDelay = 0;
    eng::Color3B color = eng::Color3B::white();

    // Appends an entry to the pass; only while no creep has been sent.
    void push(WaveCreep creep) { entries.push_back(std::move(creep)); }
    // Sends the pass `passes` times, every pass after the first `delay`
    // seconds later than its entries say.
    void repeat(uint32_t count, float delay) {
        passes = count;
        passDelay = delay;
    }

    bool empty() const { return entries.empty() || pass_ >= passes; }
    // The number of creeps still to come.
    uint64_t size() const {
        if (empty()) return 0;
        return uint64_t(passes - pass_) * entries.size() - entry_;
    }
    // The creep `i` places behind the next one (0: the next one); i must be
    // below size().
    WaveCreep at(uint64_t i) const {
        const uint64_t k = uint64_t(pass_) * entries.size() + entry_ + i;
        const uint64_t pass = k / entries.size();
        const size_t entry = size_t(k % entries.size());
        WaveCreep creep = entries[entry];
        if (pass > 0 && entry == 0) creep.delay += passDelay;
        return creep;
    }
    WaveCreep front() const { return at(0); }
    void pop() {
        if (empty()) return;
        if (++entry_ == entries.size()) {
            entry_ = 0;
            ++pass_;
        }
    }
    // The sum of the delays still queued: how long the wave takes to release.
    float duration() const {
        if (empty()) return 0;
        double pass = 0;
        for (const WaveCreep& c : entries) pass += c.delay;
        const uint64_t left = passes - pass_;
        double sum = double(left) * pass + double(left - 1) * passDelay + (pass_ > 0 ? passDelay : 0);
        for (size_t e = 0; e < entry_; ++e) sum -= entries[e].delay + (e == 0 && pass_ > 0 ? passDelay : 0);
        return float(sum);
    }

private:
    uint32_t pass_ = 0;
    size_t entry_ = 0;
};
