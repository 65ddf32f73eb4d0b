#pragma once
// A small world for the gear tests: the fixture tables (three gear levels,
// the tower types "arrow" and "cannon"), an empty save in a scratch
// directory, a clock the test sets, and a restart that reads the save again
// as a new run of the game would.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/DataRootSwap.h"
#include "support/ScratchDir.h"
#include "data/ScoreCounter.h"
#include "data/UserData.h"
#include "data/kxTowersInfo.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/ValueConvert.h"
#include "framework/xmlLoader.h"
#include "inventory/GearsBase.h"
#include "inventory/InventoryGear.h"
#include "inventory/TowerEquipment.h"
#include "services/WallClock.h"

class ManualClock : public WallClock {
public:
    bool now(int64_t& seconds) const override {
        if (broken) return false;
        seconds = time;
        return true;
    }
    int64_t time = 1700000000;
    bool broken = false;
};

// Forgets the gear, the tables and the progress: the next use reads the
// files again.
inline void dropGearAndProgress() {
    TowerEquipment::destroy();
    InventoryGear::destroy();
    GearsBase::destroy();
    kxTowersInfo::destroy();
    ScoreCounter::destroy();
    UserData::destroy();
}

// A new run of the game on the same save.
inline void restart() {
    TowerEquipment::destroy();
    InventoryGear::destroy();
    ScoreCounter::destroy();
    UserData::destroy();
}

// Writes a stored inventory (and the attachments of one tower type) and
// starts a new run on it.
inline void startWith(const std::string& data, const std::string& attached = {}, const std::string& tower = "cannon") {
    restart();
    UserData::shared().write("InventoryGear_data", data);
    if (!attached.empty()) UserData::shared().write("attachedgears" + tower, attached);
    UserData::shared().save();
    restart();
}

// The number of items, attached ones included.
inline int count() {
    InventoryGear::List items;
    InventoryGear::shared().fetch(items);
    return int(items.size());
}

class GearWorld : public ::testing::Test {
protected:
    void SetUp() override {
        dataRoot_.enter(std::string(PALISADE_FIXTURES) + "/inventory");
        oldSink_ = eng::setLogSink([](std::string_view) {});
        WallClock::install(&clock);
        dropGearAndProgress();
    }
    void TearDown() override {
        dropGearAndProgress();
        WallClock::install(nullptr);
        eng::Director::getInstance().reset();
        dataRoot_.leave();
        eng::setLogSink(oldSink_);
    }

    InventoryGear& inventory() { return InventoryGear::shared(); }
    TowerEquipment& equipment() { return TowerEquipment::shared(); }
    // Advances the clock and ticks every timer once.
    void tick(int64_t seconds) {
        clock.time += seconds;
        inventory().update(1);
    }

    ScratchDir scratch;
    ManualClock clock;

private:
    DataRootSwap dataRoot_;
    eng::LogSink oldSink_;
};
