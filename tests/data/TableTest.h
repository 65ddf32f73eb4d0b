#pragma once
// TableTest: the set-up shared by the tests of the static game tables. Each
// test reads one fixture data root under tables/, writes its progress into a
// fresh scratch directory and starts with no table, store or counter built,
// as a new run of the game would. Engine log lines are collected.
#include "support/ScratchDir.h"
#include "data/ScoreCounter.h"
#include "data/Achievements.h"
#include "data/LevelParams.h"
#include "data/UserData.h"
#include "data/kxTowersInfo.h"
#include "data/kxUnitInfo.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class TableTest : public ::testing::Test {
protected:
    static std::string fixtureRoot(const std::string& name) { return std::string(PALISADE_FIXTURES) + "/data/tables/" + name; }

    void SetUp() override {
        eng::FileUtils& files = eng::FileUtils::getInstance();
        oldRoot_ = files.getDataRoot();
        oldOverlay_ = files.getOverlayRoot();
        oldSink_ = eng::setLogSink([this](std::string_view line) { log.emplace_back(line); });
        dropAll();
    }
    void TearDown() override {
        dropAll();
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setDataRoot(oldRoot_);
        files.setOverlayRoot(oldOverlay_);
        eng::setLogSink(oldSink_);
    }

    // Reads the tables from this fixture root (a missing one is an empty root).
    void useRoot(const std::string& name, const std::string& overlay = {}) {
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setDataRoot(fixtureRoot(name));
        files.setOverlayRoot(overlay.empty() ? std::string() : fixtureRoot(overlay));
    }

    // Forgets every table, the store and the counter; the next use reads the
    // files and the save again, as a new process would.
    static void dropAll() {
        Achievements::destroy();
        LevelParams::destroy();
        kxTowersInfo::destroy();
        kxUnitInfo::destroy();
        ScoreCounter::destroy();
        UserData::destroy();
    }

    bool logged(const std::string& line) const {
        for (const std::string& l : log)
            if (l == line) return true;
        return false;
    }

    ScratchDir scratch;
    std::vector<std::string> log;

private:
    std::string oldRoot_;
    std::string oldOverlay_;
    eng::LogSink oldSink_;
};
