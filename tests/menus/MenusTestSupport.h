#pragma once
// Shared set-up of the start-up and meta-screen tests: the small data tree
// of tests/fixtures/menus as data root, a scratch save directory, a clean
// director, macro table and singletons, and the engine log captured.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "../data/ScratchDir.h"
#include "battle/ScoreCounter.h"
#include "data/Achievements.h"
#include "data/DataBase.h"
#include "data/LevelParams.h"
#include "data/UserData.h"
#include "data/kxTowersInfo.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/ImageManager.h"
#include "framework/Language.h"
#include "framework/xmlLoader.h"
#include "inventory/GearsBase.h"
#include "inventory/InventoryGear.h"
#include "inventory/TowerEquipment.h"
#include "quests/QuestManager.h"

class MenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldSink_ = eng::setLogSink([this](std::string_view line) { log.emplace_back(line); });
        auto& director = eng::Director::getInstance();
        director.reset();
        director.setFrameSize({1920, 1080});
        director.setDesignResolutionSize(1920, 1080, eng::ResolutionPolicy::ShowAll);
        auto& files = eng::FileUtils::getInstance();
        oldRoot_ = files.getDataRoot();
        oldPaths_ = files.getSearchPaths();
        files.setDataRoot(std::string(PALISADE_FIXTURES) + "/menus");
        files.setSearchPaths({""});
        xmlLoader::macros::clear();
        dropSingletons();
    }
    void TearDown() override {
        eng::Director::getInstance().reset();
        dropSingletons();
        auto& files = eng::FileUtils::getInstance();
        files.setDataRoot(oldRoot_);
        files.setSearchPaths(oldPaths_);
        xmlLoader::macros::clear();
        eng::setLogSink(oldSink_);
    }
    static void dropSingletons() {
        QuestManager::destroy();
        Achievements::destroy();
        TowerEquipment::destroy();
        InventoryGear::destroy();
        GearsBase::destroy();
        ScoreCounter::destroy();
        LevelParams::destroy();
        kxTowersInfo::destroy();
        DataBase::destroy();
        Language::destroy();
        UserData::destroy();
    }
    // Advances the director by frames of dt seconds.
    static void frames(int count, float dt = 1.0f / 60) {
        for (int i = 0; i < count; ++i) eng::Director::getInstance().mainLoop(dt);
    }
    static eng::Scene* running() { return eng::Director::getInstance().getRunningScene(); }

    ScratchDir scratch;
    std::vector<std::string> log;

private:
    eng::LogSink oldSink_;
    std::string oldRoot_;
    std::vector<std::string> oldPaths_;
};
