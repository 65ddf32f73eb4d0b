/*
 * Turns a gift's name and count pairs into single level 1 additions, making room before each one
 * that would not fit.
 */
#include "gamescene/GearStock.h"

#include <algorithm>

#include "framework/ParamCollection.h"
#include "framework/ValueConvert.h"

void addGears(const ParamCollection& gears, GearStock& stock) {
    for (const auto& [name, value] : gears) {
        const int count = std::min(strToInt(value), kMaxGearGift);
        if (count < 1) continue;
        for (int i = 0; i < count; ++i) {
            // Asked for 5 and first stuck at i = 2, the stock grows by 3.
            if (!stock.isFreeSpace() && !stock.isExistEqual(name, 1)) stock.capacityAdd(count - i);
            stock.add(name, 1);
        }
    }
}
